'use strict';
// The package as a page project gets it without this folder: packed, then
// installed from the tarball.

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');

const KIT = path.join(__dirname, '..');

// npm: the one running these tests, else the one on PATH.
function npm(args, cwd) {
  const [command, ...first] = process.env.npm_execpath
    ? [process.execPath, process.env.npm_execpath] : ['npm'];
  return execFileSync(command, [...first, ...args], { cwd, encoding: 'utf8' });
}

test('a page project installs the packed tarball and finds the stand-in and the typings', (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'page-kit-pack-'));
  try {
    const [packed] = JSON.parse(npm(['pack', '--json', '--pack-destination', folder], KIT));
    assert.deepEqual(packed.files.map((file) => file.path).sort(),
                     ['bridge.js', 'globals.d.ts', 'index.d.ts', 'package.json']);
    t.diagnostic(`${packed.filename}: ${packed.size} bytes packed, ${packed.unpackedSize} unpacked`);

    const project = path.join(folder, 'page');
    fs.mkdirSync(project);
    fs.writeFileSync(path.join(project, 'package.json'), JSON.stringify({
      name: 'page', private: true, devDependencies: { 'render-page-kit': `file:../${packed.filename}` },
    }));
    npm(['install', '--offline', '--no-audit', '--no-fund'], project);
    const installed = path.join(project, 'node_modules', 'render-page-kit');
    assert.ok(!fs.lstatSync(installed).isSymbolicLink());
    const script = `const bridge = require('render-page-kit').install({ token: 't' });
      process.stdout.write(WinNativeBridge.getToken() + ' ' + QelCefWebFunction('x') + ' ' + bridge.relays.length);`;
    assert.equal(execFileSync(process.execPath, ['-e', script], { cwd: project, encoding: 'utf8' }), 't true 1');
    const types = JSON.parse(fs.readFileSync(path.join(installed, 'package.json'), 'utf8')).types;
    assert.ok(fs.existsSync(path.join(installed, types)));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
