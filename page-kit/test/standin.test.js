'use strict';
// The stand-in's own side, which render's bridge has no counterpart of: how
// it is loaded, its options and handle, what it does where a page set
// WinNativeBridge before it (render's bridge is always there first), and its
// reading of the origin list against the rule's own table
// (render/bridge/bridge_origins_unittest.cc).

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');
const vm = require('node:vm');

const BRIDGE = path.join(__dirname, '..', 'bridge.js');
const source = fs.readFileSync(BRIDGE, 'utf8');

// A new global object with bridge.js loaded as a script, and GLOBALS.
function page(globals = {}) {
  const context = vm.createContext(globals);
  vm.runInContext(source, context, { filename: BRIDGE });
  return { run: (code) => vm.runInContext(code, context), install: context.PageKit.install };
}

test('loaded by a script tag it defines PageKit alone', () => {
  const { run } = page();
  assert.equal(run('Object.keys(this).join()'), 'PageKit');
  assert.equal(run('Object.keys(PageKit).join()'), 'install');
});

test('as a module it exports install and defines no global', async () => {
  const required = require(BRIDGE);
  assert.deepEqual(Object.keys(required), ['install']);
  const imported = await import(pathToFileURL(BRIDGE));
  assert.equal(imported.install, required.install);
  assert.equal(typeof globalThis.PageKit, 'undefined');
  const bridge = required.install({ token: 't' });
  assert.equal(WinNativeBridge.getToken(), 't');
  assert.equal(QelCefWebFunction('x'), true);
  assert.deepEqual(bridge.relays, [{ name: 'QelCefWebFunction', text: 'x' }]);
});

test('values are read at every call, and may be assigned', () => {
  const { run, install } = page();
  const bridge = install({ auth: 'a' });
  assert.deepEqual([bridge.auth, bridge.token], ['a', undefined]);
  assert.equal(run("WinNativeBridge.getAuth() + '|' + WinNativeBridge.getToken()"), 'a|');
  bridge.auth = undefined;
  bridge.token = 't2';
  assert.equal(run("WinNativeBridge.getAuth() + '|' + WinNativeBridge.getToken()"), '|t2');
  assert.throws(() => { bridge.token = 42; },
                { name: 'TypeError', message: /token must be a string or undefined, not number/ });
  assert.equal(bridge.token, 't2');
});

test('onRelay sees each relay during its call, in order', () => {
  const { run, install } = page();
  const seen = [];
  const bridge = install({
    onRelay: (relay) => seen.push([relay.name, relay.text, bridge.relays.length]),
  });
  assert.equal(run("[WinNativeBridge.toGrabOrders(), QelCefWebFunction('a'), QelCefWebFunction(1)].join()"),
               'true,true,');
  assert.deepEqual(seen, [['toGrabOrders', '', 1], ['QelCefWebFunction', 'a', 2]]);
  assert.deepEqual(Array.from(bridge.relays, (relay) => ({ ...relay })),
                   [{ name: 'toGrabOrders', text: '' }, { name: 'QelCefWebFunction', text: 'a' }]);
});

test('an onRelay that throws reaches the caller, the relay recorded', () => {
  const { run, install } = page();
  const bridge = install({ onRelay: () => { throw new Error('in the test'); } });
  assert.throws(() => run("QelCefWebFunction('a')"), /in the test/);
  assert.equal(bridge.relays.length, 1);
});

test('bad options are refused with a TypeError that says why', () => {
  const { install } = page();
  const cases = [
    [null, /takes an object of options/],
    ['a', /takes an object of options/],
    [{ onrelay() {} }, /unknown option "onrelay" \(known: auth, token, onRelay, origins, url\)/],
    [{ auth: 1 }, /auth must be a string or undefined, not number/],
    [{ token: null }, /token must be a string or undefined, not object/],
    [{ onRelay: 'f' }, /onRelay must be a function/],
    [{ origins: ['http://a.example'] }, /origins must be a string/],
    [{ url: new URL('http://a.example/') }, /url must be a string/],
  ];
  for (const [options, message] of cases) {
    assert.throws(() => install(options), { name: 'TypeError', message }, JSON.stringify(options));
  }
});

// What the bridge's script does with a WinNativeBridge already set: a
// truthy value stays and gets the methods (where it can hold them), a falsy
// one becomes a new object.
test('a WinNativeBridge set before is kept when truthy, replaced when falsy', () => {
  const cases = [
    ['WinNativeBridge = { version: 2 }',
     'Object.keys(WinNativeBridge).join()', 'version,getAuth,toCreateCourse,toGrabOrders,getToken'],
    ['WinNativeBridge = { version: 2 }',
     "Object.getOwnPropertyDescriptor(this, 'WinNativeBridge').configurable", true],
    ['WinNativeBridge = Object.freeze({ version: 2 })',
     "Object.keys(WinNativeBridge).join() + ' ' + typeof QelCefWebFunction", 'version function'],
    ['WinNativeBridge = 1', "WinNativeBridge + ' ' + typeof WinNativeBridge.getAuth", '1 undefined'],
    ["WinNativeBridge = 'text'", "typeof WinNativeBridge + ' ' + typeof QelCefWebFunction", 'string function'],
    ['WinNativeBridge = 0', 'Object.keys(WinNativeBridge).join()', 'getAuth,toCreateCourse,toGrabOrders,getToken'],
    ['WinNativeBridge = null', 'typeof WinNativeBridge.getToken', 'function'],
  ];
  for (const [before, check, expected] of cases) {
    const { run, install } = page();
    run(before);
    install();
    assert.equal(run(check), expected, `${before}; ${check}`);
  }
});

test('a second install keeps the object and gives it new methods', () => {
  const { run, install } = page();
  install({ token: 'first' });
  run('var firstGetToken = WinNativeBridge.getToken, firstObject = WinNativeBridge');
  install({ token: 'second' });
  assert.equal(run('[firstObject === WinNativeBridge, firstGetToken(), WinNativeBridge.getToken()].join()'),
               'true,first,second');
});

test('the origin limit reads the frame\'s URL from location at every call', () => {
  const location = { href: 'http://127.0.0.1:8123/app.html' };
  const { run, install } = page({ location });
  install({ origins: 'http://127.0.0.1:8123', token: 't' });
  assert.equal(run('WinNativeBridge.getToken()'), 't');
  location.href = 'http://127.0.0.1:8124/app.html';
  assert.equal(run("[JSON.stringify(WinNativeBridge.getToken()), QelCefWebFunction('x')].join()"), '"",false');
  const { run: runWithout, install: installWithout } = page();
  installWithout({ origins: 'http://127.0.0.1:8123' });
  assert.equal(runWithout('WinNativeBridge.toCreateCourse()'), false);
});

// Each value with the frames it allows (true) or not.
const ORIGIN_RULES = [
  ['http://127.0.0.1:8123', {
    'http://127.0.0.1:8123/': true,
    'http://127.0.0.1:8123': true,
    'http://127.0.0.1:8123/app/page.html?x=1#top': true,
    'http://user:secret@127.0.0.1:8123/': true,
    'http://127.0.0.1:8124/': false,
    'http://127.0.0.1/': false,
    'https://127.0.0.1:8123/': false,
    'ws://127.0.0.1:8123/': false,
    'http://127.0.0.2:8123/': false,
    'http://127.0.0.1:8123.evil.example/': false,
    'http://evil.example/?http://127.0.0.1:8123': false,
    'http://evil.example/#@127.0.0.1:8123': false,
    'http://127.0.0.1:8123@evil.example/': false,
    'about:blank': false,
    'about:srcdoc': false,
    'data:text/html,<p>x': false,
    'blob:http://127.0.0.1:8123/2a8c-11': false,
    'filesystem:http://127.0.0.1:8123/temporary/x': false,
    'javascript:1': false,
    'file:///C:/app/index.html': false,
    '': false,
    '127.0.0.1:8123': false,
  }],
  ['HTTPS://App.Example.COM:443', {
    'https://app.example.com/': true,
    'https://APP.example.com:443/x': true,
    'https://app.example.com:444/': false,
    'http://app.example.com/': false,
    'https://example.com/': false,
    'https://sub.app.example.com/': false,
    // Only ASCII letters are folded: the Kelvin sign is no "k".
    'https://app.example.\u212Aom/': false,
  }],
  ['http://example.com:80,https://example.com/', {
    'http://example.com/': true, 'https://example.com/': true, 'http://example.com:8080/': false,
  }],
  ['http://example.com:0080', { 'http://example.com/': true, 'http://example.com:8080/': false }],
  ['https://xn--bcher-kva.example', { 'https://xn--bcher-kva.example/': true, 'https://bucher.example/': false }],
  ['http://[::1]:8123', { 'http://[::1]:8123/': true, 'http://[::2]:8123/': false }],
  ['app://local', { 'app://local/index.html': true, 'app://other/': false }],
  ['file://', { 'file:///C:/app/index.html': true, 'file://server/share/x.html': true, 'http://127.0.0.1/': false }],
  ['file:///,http://a.example', { 'file:///home/u/x.html': true, 'http://a.example/': true }],
];

// Values with one entry that is not an origin alone: they allow nothing.
const VALUES_THAT_ALLOW_NOTHING = [
  '', ',', 'http://127.0.0.1:8123,', ',http://127.0.0.1:8123', 'http://127.0.0.1:8123, http://a.example',
  ' http://127.0.0.1:8123', 'http://127.0.0.1:8123,*', 'http://127.0.0.1:8123,http://a.example/app',
  'http://127.0.0.1:8123,http://a.example//', 'http://127.0.0.1:8123,http://a.example?x',
  'http://127.0.0.1:8123,http://a.example#x', 'http://127.0.0.1:8123,http://user@a.example',
  'http://127.0.0.1:8123,http://a.example:65536', 'http://127.0.0.1:8123,http://a.example:-1',
  'http://127.0.0.1:8123,http://a.example:80:80', 'http://127.0.0.1:8123,http://a.example:123456',
  'http://127.0.0.1:8123,http://', 'http://127.0.0.1:8123,http:a.example', 'http://127.0.0.1:8123,//a.example',
  'http://127.0.0.1:8123,http://bücher.example', 'http://127.0.0.1:8123,http://a%2Eexample',
  'http://127.0.0.1:8123,http://[::1', 'http://127.0.0.1:8123,http://[]', 'http://127.0.0.1:8123,1http://a.example',
  'http://127.0.0.1:8123,about:blank', 'http://127.0.0.1:8123,data://a.example',
  'http://127.0.0.1:8123,file://server', 'http://127.0.0.1:8123,file:///C:/app',
];

function allows(origins, url) {
  const { run, install } = page();
  install({ origins, url });
  return run('WinNativeBridge.toGrabOrders()') === true;
}

test('the origin list is read as render reads --bridge-origins', () => {
  for (const [value, frames] of ORIGIN_RULES) {
    for (const [url, allowed] of Object.entries(frames)) {
      assert.equal(allows(value, url), allowed, `${value} for ${url}`);
    }
  }
  for (const value of VALUES_THAT_ALLOW_NOTHING) {
    for (const url of ['http://127.0.0.1:8123/', 'http://a.example/', 'file:///C:/x.html']) {
      assert.equal(allows(value, url), false, `${value} for ${url}`);
    }
  }
});
