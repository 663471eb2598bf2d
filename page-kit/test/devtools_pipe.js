'use strict';
// Chromium, headless, driven over its DevTools protocol on a pipe
// (--remote-debugging-pipe: commands on its fd 3, answers and events on its
// fd 4, each a JSON text ended by a zero byte). Nothing to install: no
// WebSocket, no driver.

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// Chromium's connections to the outside are refused here and are of no use
// to a test: no background networking, updates, sync or QUIC.
const FLAGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
               '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--remote-debugging-pipe'];

// The browser to run: $CHROMIUM, else the first of the usual names on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  const names = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {
        // Not here.
      }
    }
  }
  throw new Error(`no Chromium found: none of ${names.join(', ')} is on PATH ` +
                  '(./run installs Debian\'s chromium), and CHROMIUM is not set');
}

class DevTools {
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    let errors = '';
    child.stderr.on('data', (chunk) => { errors = (errors + chunk).slice(-4000); });
    this.nextId = 1;
    this.pending = new Map();
    this.waiters = [];
    this.ended = new Promise((resolve) => child.on('exit', resolve));
    // A write after Chromium ended fails: the exit below says why.
    child.stdio[3].on('error', () => {});
    let buffered = '';
    child.stdio[4].setEncoding('utf8');
    child.stdio[4].on('data', (chunk) => {
      const parts = (buffered + chunk).split('\0');
      buffered = parts.pop();
      parts.forEach((text) => this.receive(JSON.parse(text)));
    });
    child.on('exit', (code, signal) => {
      const error = new Error(`Chromium ended (${signal || `exit code ${code}`}); the end ` +
                              `of what it wrote:\n${errors}`);
      this.pending.forEach(({ reject }) => reject(error));
      this.waiters.forEach(({ reject }) => reject(error));
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    const index = this.waiters.findIndex((w) => w.method === message.method &&
                                                 w.sessionId === message.sessionId);
    if (index >= 0) this.waiters.splice(index, 1)[0].resolve(message.params);
  }

  // Sends METHOD with PARAMS (to SESSION_ID's target); resolves with its
  // result.
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // Resolves with the params of the next event METHOD of SESSION_ID.
  next(method, sessionId) {
    return new Promise((resolve, reject) =>
      this.waiters.push({ method, sessionId, resolve, reject }));
  }

  async close() {
    this.send('Browser.close').catch(() => {});
    await this.ended;
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// Starts Chromium with a profile of its own; resolves with a DevTools.
async function launchChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'page-kit-chromium-'));
  const flags = [...FLAGS, `--user-data-dir=${profile}`];
  // Chromium's sandbox refuses root; users are not root, so only root
  // goes without it.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const child = spawn(findChromium(), [...flags, 'about:blank'],
                      { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  const started = new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('spawn', resolve);
  });
  await started;
  return new DevTools(child, profile);
}

module.exports = { launchChromium };
