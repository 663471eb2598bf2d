'use strict';
// The cases that the stand-in and the real bridge must answer alike: run in
// real Chromium against render (real_cef.js), in Debian's chromium and in
// Node against the stand-in (chromium.test.js, node.test.js).
//
// Every case starts in a new page whose data file holds DATA (default:
// DEFAULT_DATA) and, with ORIGINS, whose bridge is limited to those origins
// (render's --bridge-origins; {A} and {B} stand for the ports of the two
// loopback origins the runner serves pages from). PAGE says where the page
// is: 'A' (the default), 'B' or 'about:blank'. Each step runs CODE as global
// script and expects RESULT (a string, boolean, integer, null or undefined)
// and exactly RELAYS, the "JsCallback" messages the call sent ([name, text]),
// in order; a step { data } replaces the data file. Results never show the
// secrets: a runner in real CEF sees them hidden, so lookups are compared in
// the page.

const DEFAULT_DATA = { auth: 'auth-1', token: 'token-1' };

// Bytes of UTF-8 a "JsCallback" may carry for its name and text, and the
// room that leaves QelCefWebFunction's text.
const MAX_RELAY_TEXT_BYTES = 128 * 1024 * 1024 - 64 * 1024;
const ROOM = MAX_RELAY_TEXT_BYTES - 'QelCefWebFunction'.length;

// A text too long to write out: made when a runner compares it.
function big(make) {
  return { big: make };
}

const relay = (text) => ['QelCefWebFunction', text];
const notString = (code) => ({
  name: `${code} sends nothing: its argument is not a string`,
  steps: [{ run: code, result: undefined }],
});

// The five functions as a page finds them, without naming the two lookups:
// arity, name, prototype and that they are sloppy-mode functions (caller
// and arguments null; a strict one throws). Whether the last two are own
// properties is the engine's: they are in Chromium 45, not in today's.
const SHAPE = `Object.keys(WinNativeBridge)
  .map(function (k) { return WinNativeBridge[k]; })
  .concat(QelCefWebFunction)
  .map(function (f) {
    var own = ['length', 'name', 'prototype'].filter(function (k) { return f.hasOwnProperty(k); });
    return [f.length, JSON.stringify(f.name), own.join('/'), f.caller === null && f.arguments === null,
            Object.getPrototypeOf(f) === Function.prototype].join(' ');
  }).join('; ')`;
const SHAPE_0 = '0 "" length/name/prototype true true';
const SHAPE_1 = '1 "" length/name/prototype true true';

// Writable, enumerable, configurable of each named property of OBJECT.
const flags = (object, names) =>
  `${JSON.stringify(names)}.map(function (k) {
    var d = Object.getOwnPropertyDescriptor(${object}, k);
    return [d.writable, d.enumerable, d.configurable].join('/');
  }).join(' ')`;

const cases = [
  // The page surface.
  {
    name: 'the globals are an object and a function',
    steps: [{ run: '[typeof WinNativeBridge, typeof QelCefWebFunction].join()', result: 'object,function' }],
  },
  {
    name: 'WinNativeBridge has the four methods in this order, and no QelCefWebFunction',
    steps: [{
      run: "Object.keys(WinNativeBridge).join() + ' ' + ('QelCefWebFunction' in WinNativeBridge)",
      result: 'getAuth,toCreateCourse,toGrabOrders,getToken false',
    }],
  },
  {
    name: 'WinNativeBridge is a plain extensible object',
    steps: [{
      run: '[Object.getPrototypeOf(WinNativeBridge) === Object.prototype, Object.isExtensible(WinNativeBridge), String(WinNativeBridge)].join()',
      result: 'true,true,[object Object]',
    }],
  },
  {
    name: 'the five functions are anonymous sloppy-mode function expressions of arity 0 and 1',
    steps: [{ run: SHAPE, result: [SHAPE_0, SHAPE_0, SHAPE_0, SHAPE_0, SHAPE_1].join('; ') }],
  },
  {
    name: 'the globals are a var (not configurable) and an assigned property',
    steps: [{ run: flags('this', ['WinNativeBridge', 'QelCefWebFunction']), result: 'true/true/false true/true/true' }],
  },
  {
    name: 'the methods are plain properties',
    steps: [{ run: flags('WinNativeBridge', ['getAuth', 'toCreateCourse', 'toGrabOrders', 'getToken']), result: 'true/true/true true/true/true true/true/true true/true/true' }],
  },
  {
    name: 'the global object lists WinNativeBridge before QelCefWebFunction',
    steps: [{
      run: "Object.keys(this).filter(function (k) { return k === 'WinNativeBridge' || k === 'QelCefWebFunction'; }).join()",
      result: 'WinNativeBridge,QelCefWebFunction',
    }],
  },
  {
    name: 'delete leaves WinNativeBridge and removes QelCefWebFunction',
    steps: [{
      run: '[delete this.WinNativeBridge, typeof WinNativeBridge, delete this.QelCefWebFunction, typeof QelCefWebFunction].join()',
      result: 'false,object,true,undefined',
    }],
  },
  {
    name: 'a method the page overwrites is the page\'s; the others stay',
    steps: [{
      run: "WinNativeBridge.toGrabOrders = function () { return 'mine'; }; [WinNativeBridge.toGrabOrders(), WinNativeBridge.toCreateCourse()].join()",
      result: 'mine,true',
      relays: [['toCreateCourse', '']],
    }],
  },
  {
    name: 'methods kept before WinNativeBridge is overwritten still work',
    steps: [{
      run: "(function (keep) { WinNativeBridge = 0; return [typeof WinNativeBridge, keep(), QelCefWebFunction('after')].join(); })(WinNativeBridge.toCreateCourse)",
      result: 'number,true,true',
      relays: [['toCreateCourse', ''], relay('after')],
    }],
  },
  {
    name: 'a QelCefWebFunction the page assigns replaces the bridge\'s',
    steps: [{ run: "QelCefWebFunction = function () { return 'page'; }; QelCefWebFunction('x')", result: 'page' }],
  },
  {
    name: 'the functions need no receiver',
    steps: [{
      run: "[QelCefWebFunction.call({}, 'call'), QelCefWebFunction.apply(null, ['apply', 'x']), QelCefWebFunction.bind(null, 'bound')(), (0, WinNativeBridge.toGrabOrders)()].join()",
      result: 'true,true,true,true',
      relays: [relay('call'), relay('apply'), relay('bound'), ['toGrabOrders', '']],
    }],
  },
  {
    name: 'the functions can be called with new, which gives an object',
    steps: [{
      run: "[typeof new WinNativeBridge.toGrabOrders(), typeof new QelCefWebFunction('n')].join()",
      result: 'object,object',
      relays: [['toGrabOrders', ''], relay('n')],
    }],
  },
  {
    name: 'QelCefWebFunction as a map callback takes only the element',
    steps: [
      { run: "['a', 'b'].map(QelCefWebFunction).join()", result: 'true,true', relays: [relay('a'), relay('b')] },
      { run: '[1, 2].map(QelCefWebFunction).join()', result: ',' },
    ],
  },

  // Lookups.
  {
    name: 'getAuth and getToken answer the stored strings',
    steps: [{
      run: "[WinNativeBridge.getAuth() === 'auth-1', WinNativeBridge.getToken() === 'token-1', typeof WinNativeBridge.getAuth()].join()",
      result: 'true,true,string',
    }],
  },
  {
    name: 'lookups ignore their arguments and need no receiver',
    steps: [{
      run: "(function (get) { return [get() === 'token-1', WinNativeBridge.getToken('extra', 2) === 'token-1'].join(); })(WinNativeBridge.getToken)",
      result: 'true,true',
    }],
  },
  {
    name: 'a missing value answers the empty string',
    data: { token: 'token-1' },
    steps: [{ run: 'WinNativeBridge.getAuth()', result: '' }],
  },
  {
    name: 'without data both answer the empty string',
    data: {},
    steps: [{ run: "WinNativeBridge.getAuth() + '|' + WinNativeBridge.getToken()", result: '|' }],
  },
  {
    name: 'text beyond ASCII arrives unchanged',
    data: { auth: '认证-ü-😀', token: 'token-1' },
    steps: [{ run: "WinNativeBridge.getAuth() === '认证-ü-😀'", result: true }],
  },
  {
    name: 'every lookup reads the current values',
    data: { token: 'token-1' },
    steps: [
      { run: "(WinNativeBridge.keep = WinNativeBridge.getToken)() === 'token-1'", result: true },
      { data: { token: 'token-2' } },
      { run: "[WinNativeBridge.getToken() === 'token-2', WinNativeBridge.keep() === 'token-2'].join()", result: 'true,true' },
      { data: {} },
      { run: 'WinNativeBridge.getToken()', result: '' },
    ],
  },

  // Relays.
  {
    name: 'toCreateCourse and toGrabOrders send their name and "", whatever they are given',
    steps: [
      { run: 'WinNativeBridge.toCreateCourse()', result: true, relays: [['toCreateCourse', '']] },
      { run: "WinNativeBridge.toCreateCourse('a', 2)", result: true, relays: [['toCreateCourse', '']] },
      { run: 'WinNativeBridge.toGrabOrders({})', result: true, relays: [['toGrabOrders', '']] },
    ],
  },
  {
    name: 'QelCefWebFunction sends its text',
    steps: [{ run: 'QelCefWebFunction(\'{"action":"open","id":42}\')', result: true, relays: [relay('{"action":"open","id":42}')] }],
  },
  {
    name: 'QelCefWebFunction sends the empty string too',
    steps: [{ run: "QelCefWebFunction('')", result: true, relays: [relay('')] }],
  },
  {
    name: 'QelCefWebFunction sends only its first argument',
    steps: [{ run: "QelCefWebFunction('a', 'b')", result: true, relays: [relay('a')] }],
  },
  notString('QelCefWebFunction()'),
  notString('QelCefWebFunction(42)'),
  notString("QelCefWebFunction(null, 'text')"),
  notString('QelCefWebFunction(undefined)'),
  notString('QelCefWebFunction(true)'),
  notString("QelCefWebFunction(['a'])"),
  notString("QelCefWebFunction(new String('x'))"),
  notString("QelCefWebFunction({ toString: function () { return 'x'; } })"),
  notString("QelCefWebFunction(Symbol('s'))"),
  {
    name: 'text beyond ASCII is sent unchanged',
    steps: [{ run: "QelCefWebFunction('中文 ✓ 😀')", result: true, relays: [relay('中文 ✓ 😀')] }],
  },
  {
    name: 'unpaired surrogates arrive as U+FFFD',
    steps: [{
      run: "QelCefWebFunction('a\\ud800b\\udc00\\ude00\\ud83d')",
      result: true,
      relays: [relay('a\ufffdb\ufffd\ufffd\ufffd')],
    }],
  },
  {
    name: 'relays arrive in the order of the calls',
    steps: [{
      run: "[WinNativeBridge.toGrabOrders(), QelCefWebFunction('1'), WinNativeBridge.toCreateCourse(), QelCefWebFunction('2')].join()",
      result: 'true,true,true,true',
      relays: [['toGrabOrders', ''], relay('1'), ['toCreateCourse', ''], relay('2')],
    }],
  },

  // The bound of one message: the name and the text together, as UTF-8.
  {
    name: 'ASCII text at the bound is sent whole',
    steps: [{ run: `QelCefWebFunction('f'.repeat(${ROOM}))`, result: true, relays: [relay(big(() => 'f'.repeat(ROOM)))] }],
  },
  {
    name: 'ASCII text one byte over the bound is not sent',
    steps: [{ run: `QelCefWebFunction('f'.repeat(${ROOM + 1}))`, result: undefined }],
  },
  {
    name: 'three-byte characters up to the bound are sent',
    steps: [{
      run: `QelCefWebFunction('\\u4e2d'.repeat(${Math.floor(ROOM / 3)}))`,
      result: true,
      relays: [relay(big(() => '\u4e2d'.repeat(Math.floor(ROOM / 3))))],
    }],
  },
  {
    name: 'three-byte characters over the bound are not sent, though far fewer in UTF-16',
    steps: [{ run: `QelCefWebFunction('\\u4e2d'.repeat(${Math.floor(ROOM / 3) + 1}))`, result: undefined }],
  },
  {
    name: 'a surrogate pair counts four bytes: at the bound',
    steps: [{
      run: `QelCefWebFunction('f'.repeat(${ROOM - 4}) + '\\ud83d\\ude00')`,
      result: true,
      relays: [relay(big(() => 'f'.repeat(ROOM - 4) + '\ud83d\ude00'))],
    }],
  },
  {
    name: 'a surrogate pair counts four bytes: one over',
    steps: [{ run: `QelCefWebFunction('f'.repeat(${ROOM - 3}) + '\\ud83d\\ude00')`, result: undefined }],
  },
  {
    name: 'an unpaired surrogate counts three bytes: at the bound',
    steps: [{
      run: `QelCefWebFunction('f'.repeat(${ROOM - 3}) + '\\ud800')`,
      result: true,
      relays: [relay(big(() => 'f'.repeat(ROOM - 3) + '\ufffd'))],
    }],
  },
  {
    name: 'an unpaired surrogate counts three bytes: one over',
    steps: [{ run: `QelCefWebFunction('f'.repeat(${ROOM - 2}) + '\\ud800')`, result: undefined }],
  },

  // The origin limit (render's --bridge-origins).
  {
    name: 'a page of a listed origin gets the whole bridge',
    origins: 'http://127.0.0.1:{A}',
    steps: [{
      run: "[WinNativeBridge.getAuth() === 'auth-1', WinNativeBridge.getToken() === 'token-1', WinNativeBridge.toGrabOrders(), QelCefWebFunction('ok')].join()",
      result: 'true,true,true,true',
      relays: [['toGrabOrders', ''], relay('ok')],
    }],
  },
  {
    name: 'a page of another origin gets "" from the lookups',
    origins: 'http://127.0.0.1:{A}',
    page: 'B',
    steps: [{ run: "WinNativeBridge.getAuth() + '|' + WinNativeBridge.getToken()", result: '|' }],
  },
  {
    name: 'a page of another origin gets false from the relays, and nothing is sent',
    origins: 'http://127.0.0.1:{A}',
    page: 'B',
    steps: [
      { run: "[WinNativeBridge.toCreateCourse(), WinNativeBridge.toGrabOrders(), QelCefWebFunction('x'), QelCefWebFunction('')].join()", result: 'false,false,false,false' },
      { run: `QelCefWebFunction('f'.repeat(${ROOM + 1}))`, result: false },
      { run: 'QelCefWebFunction(42)', result: undefined },
      { run: 'QelCefWebFunction()', result: undefined },
    ],
  },
  {
    name: 'an about:blank page never gets the bridge under the limit',
    origins: 'http://127.0.0.1:{A}',
    page: 'about:blank',
    steps: [{ run: "[JSON.stringify(WinNativeBridge.getToken()), WinNativeBridge.toGrabOrders()].join()", result: '"",false' }],
  },
  {
    name: 'an about:blank page gets the bridge without the limit',
    page: 'about:blank',
    steps: [{ run: 'WinNativeBridge.toGrabOrders()', result: true, relays: [['toGrabOrders', '']] }],
  },
  {
    name: 'listed origins are compared in lower case, with a trailing slash and the default port dropped',
    origins: 'HTTP://127.0.0.1:{A}/,http://127.0.0.1:80',
    steps: [{ run: 'WinNativeBridge.toGrabOrders()', result: true, relays: [['toGrabOrders', '']] }],
  },
  {
    name: 'the second of two listed origins',
    origins: 'http://127.0.0.1:{A},http://127.0.0.1:{B}',
    page: 'B',
    steps: [{ run: "WinNativeBridge.getToken() === 'token-1'", result: true }],
  },
  {
    name: 'one entry that is not an origin allows nothing',
    origins: 'http://127.0.0.1:{A},http://127.0.0.1:{B}/app',
    steps: [{ run: "[JSON.stringify(WinNativeBridge.getAuth()), WinNativeBridge.toGrabOrders()].join()", result: '"",false' }],
  },
];

module.exports = { cases, DEFAULT_DATA, ROOM };
