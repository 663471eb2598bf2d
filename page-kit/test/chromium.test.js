'use strict';
// The cases of cases.js against the stand-in in a real browser: Chromium,
// headless, over its DevTools protocol. Each case loads a new page from one
// of two loopback origins with the stand-in installed before any of the
// page's own script, as render's bridge is.

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { cases } = require('./cases');
const { launchChromium } = require('./devtools_pipe');
const { pageUrl, originsOf, dataOf, describe, checkStep } = require('./outcome');

const BRIDGE = fs.readFileSync(path.join(__dirname, '..', 'bridge.js'), 'utf8');
const PAGE = fs.readFileSync(path.join(__dirname, 'pages', 'case.html'));
// Where the page keeps the stand-in's handle: a symbol, so that no case
// sees it among the global object's names.
const KEY = "Symbol.for('page-kit case')";
const HANDLE = `globalThis[${KEY}]`;

let servers;
let ports;
let chromium;
let session;

function serve() {
  const server = http.createServer((request, response) => {
    const found = request.url.split('?')[0] === '/case.html';
    response.writeHead(found ? 200 : 404, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(found ? PAGE : '');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

before(async () => {
  servers = await Promise.all([serve(), serve()]);
  ports = { A: servers[0].address().port, B: servers[1].address().port };
  chromium = await launchChromium();
  const { targetId } = await chromium.send('Target.createTarget', { url: 'about:blank' });
  ({ sessionId: session } = await chromium.send('Target.attachToTarget', { targetId, flatten: true }));
  await chromium.send('Page.enable', {}, session);
});

after(async () => {
  if (chromium) await chromium.close();
  for (const server of servers || []) server.close();
});

async function evaluate(expression) {
  const answer = await chromium.send('Runtime.evaluate', { expression, returnByValue: true }, session);
  if (answer.exceptionDetails) {
    const { exception, text } = answer.exceptionDetails;
    throw new Error(`the page threw: ${exception ? exception.description : text}`);
  }
  return answer.result.value;
}

// Loads URL with the stand-in of TESTCASE installed first.
async function load(testCase, url) {
  const data = dataOf(testCase);
  const options = { auth: data.auth, token: data.token, origins: originsOf(testCase, ports) };
  const { identifier } = await chromium.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `${BRIDGE}\nObject.defineProperty(globalThis, ${KEY}, ` +
            `{ value: PageKit.install(${JSON.stringify(options)}) });`,
  }, session);
  let loaded = chromium.next('Page.loadEventFired', session);
  const navigation = await chromium.send('Page.navigate', { url }, session);
  if (navigation.errorText) throw new Error(`${url}: ${navigation.errorText}`);
  await loaded;
  // A load event of the page before may come late: wait for this one's.
  while (await evaluate('location.href') !== url) {
    loaded = chromium.next('Page.loadEventFired', session);
    await loaded;
  }
  await chromium.send('Page.removeScriptToEvaluateOnNewDocument', { identifier }, session);
}

const takeRelays = `(function (bridge, describe) {
  return bridge.relays.splice(0).map(function (r) { return [r.name, describe(r.text)]; });
})(${HANDLE}, ${describe})`;

cases.forEach((testCase, index) => {
  test(testCase.name, async () => {
    await load(testCase, pageUrl(testCase, index, ports));
    for (const step of testCase.steps) {
      if (step.data) {
        await evaluate(`(function (bridge) { bridge.auth = ${JSON.stringify(step.data.auth)}; ` +
                       `bridge.token = ${JSON.stringify(step.data.token)}; })(${HANDLE})`);
        continue;
      }
      const result = await evaluate(step.run);
      checkStep(step, { result, relays: await evaluate(takeRelays) });
    }
  });
});
