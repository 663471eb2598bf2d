'use strict';
// The cases of cases.js against render's own bridge in real Chromium: CEF
// 3.2454 under 64-bit Wine, driven by render-host with scenarios made from
// the table. Run by the windows-x64 suite:
//   PAGE_KIT_RENDER_HOST=build/linux/host/render-host \
//   PAGE_KIT_CEF_BUILD=build/windows-x64 node --test test/real_cef.js
//
// Cases of the same origin limit share one browser process; each case loads
// a new page. render-host ends a scenario at its first failing step: the
// cases after it then run in a new one.

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const test = require('node:test');
const { cases } = require('./cases');
const { pageUrl, originsOf, dataOf, describe, checkStep } = require('./outcome');

const PAGES = path.join(__dirname, 'pages');
// Only a hang ends a wait: a relay of 128 MiB takes seconds under Wine.
const ANSWER_BUDGET_SECONDS = 300;

function environment(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (see the top of ${__filename})`);
  return path.resolve(value);
}

// Two ports that are free now, for the two origins' servers.
async function freePorts() {
  const servers = [net.createServer(), net.createServer()];
  await Promise.all(servers.map((s) => new Promise((resolve) => s.listen(0, '127.0.0.1', resolve))));
  const ports = servers.map((s) => s.address().port);
  await Promise.all(servers.map((s) => new Promise((resolve) => s.close(resolve))));
  return { A: ports[0], B: ports[1] };
}

// VALUE as the scenario language writes it.
function scenarioValue(value) {
  if (typeof value === 'string') return JSON.stringify(value);
  if (value === undefined) return 'undefined';
  assert.ok(value === null || typeof value === 'boolean' || Number.isInteger(value),
            `no scenario value for ${value}`);
  return String(value);
}

// The scenario of GROUP's cases (each { testCase, index }) from FIRST on,
// and for each of its lines the case and step it belongs to (step -1: the
// case's page).
function scenario(group, first, ports, folder) {
  const lines = [];
  const owners = [];
  const add = (text, owner = null) => {
    lines.push(text);
    owners.push(owner);
  };
  const pages = path.relative(folder, PAGES);
  const origins = originsOf(group[0].testCase, ports);
  add(`serve ${ports.A} ${pages}`);
  add(`serve ${ports.B} ${pages}`);
  add(origins === undefined ? 'start browser' : `start browser --bridge-origins=${origins}`);
  add('create browser 1 about:blank');
  const write = (data, owner) =>
    add(`write Tallowbrook/_db_cef_data.dat ${JSON.stringify(data)}`, owner);
  for (const { testCase, index } of group.slice(first)) {
    write(dataOf(testCase), { index, step: -1 });
    add(`navigate ${pageUrl(testCase, index, ports)}`, { index, step: -1 });
    testCase.steps.forEach((step, stepIndex) => {
      const owner = { index, step: stepIndex };
      if (step.data) {
        write(step.data, owner);
        return;
      }
      add(`script ${step.run.replace(/\s*\n\s*/g, ' ')}`, owner);
      add(`expect result ${scenarioValue(step.result)}`, owner);
    });
  }
  add('exit 0');
  return { text: lines.join('\n') + '\n', owners };
}

function typedValue(typed) {
  switch (typed.type) {
    case 'undefined': return undefined;
    case 'null': return null;
    case 'bool': case 'int': case 'double': case 'string': return typed.value;
    default: return `(${typed.type})`;
  }
}

// Runs render-host over SCENARIO_FILE; calls ON_EVENT with every JSON line.
function runRenderHost(renderHost, build, scenarioFile, onEvent) {
  return new Promise((resolve, reject) => {
    const child = spawn(renderHost, ['--json', '--timeout', String(ANSWER_BUDGET_SECONDS),
                                     '--cef', build, scenarioFile],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    const lines = readline.createInterface({ input: child.stdout, crlfDelay: Infinity });
    lines.on('line', (line) => onEvent(JSON.parse(line)));
    child.on('error', reject);
    child.on('close', (code) => resolve(code));
  });
}

// Runs the cases of GROUP (one origin limit), each to an outcome:
// { failure } or { steps: [{ result, relays }] }.
async function runGroup(group, ports, renderHost, build, outcomes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-kit-cef-'));
  try {
    let first = 0;
    while (first < group.length) {
      const { text, owners } = scenario(group, first, ports, folder);
      const file = path.join(folder, 'cases.scenario');
      fs.writeFileSync(file, text);
      for (const { index, testCase } of group.slice(first)) {
        outcomes[index] = { steps: testCase.steps.map(() => ({ result: undefined, relays: [] })) };
      }
      let failed = null;
      const code = await runRenderHost(renderHost, build, file, (event) => {
        const owner = owners[event.line - 1];
        const stepOf = () => outcomes[owner.index].steps[owner.step];
        if (event.failure !== undefined) {
          failed = failed || { owner, text: event.failure };
        } else if (owner && owner.step >= 0 && event.answer && event.answer.result) {
          const shown = event.answer.result;
          // A result that names a secret lookup is hidden: the expect
          // result of the next line compares it.
          stepOf().result = shown.hidden ? cases[owner.index].steps[owner.step].result
                                         : typedValue(shown);
        } else if (owner && owner.step >= 0 && event.message) {
          const [name, text] = event.message.args.map((arg) => arg.value);
          stepOf().relays.push(event.message.name === 'JsCallback'
            ? [name, describe(text)] : [event.message.name, String(name)]);
        }
      });
      if (!failed && code === 0) return;
      if (!failed || !failed.owner) {
        const text = failed ? failed.text : `render-host exited with ${code}`;
        for (const { index } of group.slice(first)) outcomes[index] = { failure: text };
        return;
      }
      outcomes[failed.owner.index] = { failure: failed.text };
      first = group.findIndex(({ index }) => index === failed.owner.index) + 1;
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test('the cases against render in real Chromium', async (t) => {
  const renderHost = environment('PAGE_KIT_RENDER_HOST');
  const build = environment('PAGE_KIT_CEF_BUILD');
  const ports = await freePorts();
  const groups = new Map();
  cases.forEach((testCase, index) => {
    const key = String(originsOf(testCase, ports));
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push({ testCase, index });
  });
  const outcomes = [];
  for (const group of groups.values()) {
    await runGroup(group, ports, renderHost, build, outcomes);
  }
  for (const [index, testCase] of cases.entries()) {
    await t.test(testCase.name, () => {
      const outcome = outcomes[index];
      if (outcome.failure) assert.fail(outcome.failure);
      testCase.steps.forEach((step, stepIndex) => {
        if (!step.data) checkStep(step, outcome.steps[stepIndex]);
      });
    });
  }
});
