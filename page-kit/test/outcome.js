'use strict';
// What the three runners of cases.js share: where each case's page is, and
// the one form in which a step's outcome is compared.

const assert = require('node:assert/strict');
const { DEFAULT_DATA } = require('./cases');

// The URL of case INDEX's page, PORTS being { A, B }.
function pageUrl(testCase, index, ports) {
  const page = testCase.page || 'A';
  if (page === 'about:blank') return page;
  return `http://127.0.0.1:${ports[page]}/case.html?case=${index}`;
}

// The case's --bridge-origins value with the ports filled in; undefined
// without a limit.
function originsOf(testCase, ports) {
  if (testCase.origins === undefined) return undefined;
  return testCase.origins.replace(/\{([AB])\}/g, (_, name) => ports[name]);
}

function dataOf(testCase) {
  return testCase.data || DEFAULT_DATA;
}

// TEXT as compared: itself when short; else its length, ends and a hash, so
// that a long text need not leave the page it was sent from. Self-contained:
// the chromium runner runs it in the page.
function describe(text) {
  if (text.length <= 64) return text;
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return `${text.length} units: ${JSON.stringify(text.slice(0, 8))}…` +
         `${JSON.stringify(text.slice(-8))}, FNV-1a ${hash.toString(16)}`;
}

// What STEP of cases.js expects, in the form runners report.
function expected(step) {
  return {
    result: step.result,
    relays: (step.relays || []).map(([name, text]) =>
      [name, describe(typeof text === 'string' ? text : text.big())]),
  };
}

// Fails unless ACTUAL ({ result, relays: [[name, described text]...] })
// is what STEP expects.
function checkStep(step, actual) {
  assert.deepStrictEqual(actual, expected(step), `step: ${step.run}`);
}

module.exports = { pageUrl, originsOf, dataOf, describe, expected, checkStep };
