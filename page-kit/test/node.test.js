'use strict';
// The cases of cases.js against the stand-in in Node: each case in a new
// global object (a vm context) into which bridge.js is loaded as a script.

const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const vm = require('node:vm');
const { cases } = require('./cases');
const { pageUrl, originsOf, dataOf, describe, checkStep } = require('./outcome');

const BRIDGE = path.join(__dirname, '..', 'bridge.js');
const source = fs.readFileSync(BRIDGE, 'utf8');
// No page is served here: the ports only make the pages' URLs.
const PORTS = { A: 48501, B: 48502 };

cases.forEach((testCase, index) => {
  test(testCase.name, () => {
    const context = vm.createContext({});
    vm.runInContext(source, context, { filename: BRIDGE });
    const data = dataOf(testCase);
    const bridge = vm.runInContext('PageKit', context).install({
      auth: data.auth,
      token: data.token,
      origins: originsOf(testCase, PORTS),
      url: pageUrl(testCase, index, PORTS),
    });
    for (const step of testCase.steps) {
      if (step.data) {
        bridge.auth = step.data.auth;
        bridge.token = step.data.token;
        continue;
      }
      const result = vm.runInContext(step.run, context);
      const relays = Array.from(bridge.relays.splice(0), (r) => [r.name, describe(r.text)]);
      checkStep(step, { result, relays });
    }
  });
});
