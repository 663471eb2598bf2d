'use strict';
// The typings against TypeScript (the version of package-lock.json): pages
// that use the bridge as it is type-check; pages that misuse it fail, each
// line with the error its comment names ("// TS2345").

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { before, test } = require('node:test');

const FIXTURES = path.join(__dirname, 'types');
const TSC = path.join(path.dirname(require.resolve('typescript/package.json')), 'bin', 'tsc');

// "file:line" -> the error codes tsc gave for that line.
let errors;

before(() => {
  let output;
  try {
    output = execFileSync(process.execPath, [TSC, '-p', FIXTURES, '--pretty', 'false'],
                          { encoding: 'utf8' });
  } catch (failed) {
    if (failed.stdout === undefined) throw failed;
    output = failed.stdout;
  }
  errors = new Map();
  for (const line of output.split('\n')) {
    const match = /^(.+?)\((\d+),\d+\): error (TS\d+):/.exec(line);
    if (!match) continue;
    const key = `${path.basename(match[1])}:${match[2]}`;
    errors.set(key, [...(errors.get(key) || []), match[3]]);
  }
});

// The errors tsc gave for FILE, as "line: codes".
function errorsOf(file) {
  return [...errors].filter(([key]) => key.startsWith(`${file}:`))
    .map(([key, codes]) => `${key.split(':')[1]}: ${codes.join(' ')}`);
}

for (const file of ['page.ts', 'page_test.ts']) {
  test(`${file} type-checks`, () => {
    assert.deepEqual(errorsOf(file), []);
  });
}

for (const file of ['misuse.ts', 'standin_misuse.ts']) {
  const lines = fs.readFileSync(path.join(FIXTURES, file), 'utf8').split('\n');
  test(`${file}: each misuse fails, and nothing else`, async (t) => {
    const expected = [];
    for (const [index, text] of lines.entries()) {
      const tag = /\/\/ (TS\d+)$/.exec(text);
      if (!tag) continue;
      expected.push(`${index + 1}: ${tag[1]}`);
      await t.test(text.replace(/\s*\/\/ TS\d+$/, ''), () => {
        assert.deepEqual(errors.get(`${file}:${index + 1}`), [tag[1]]);
      });
    }
    assert.deepEqual(errorsOf(file), expected);
  });
}
