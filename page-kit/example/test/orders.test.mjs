// The orders panel against the stand-in bridge: each test loads the page's
// script into a new global object, after the stand-in, as the application
// loads a page after its bridge.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import vm from 'node:vm';

const standIn = readFileSync(createRequire(import.meta.url).resolve('render-page-kit'), 'utf8');
const orders = readFileSync(new URL('../src/orders.js', import.meta.url), 'utf8');

// A new page with the stand-in installed with OPTIONS and the page's script.
function page(options) {
  const context = vm.createContext({});
  vm.runInContext(standIn, context);
  const bridge = context.PageKit.install(options);
  vm.runInContext(orders, context);
  return { Orders: context.Orders, bridge, sent: () => Array.from(bridge.relays, (r) => [r.name, r.text]) };
}

test('the page finds the bridge', () => {
  assert.equal(page({}).Orders.inApplication(), true);
});

test('opening an order sends its id to the application', () => {
  const { Orders, sent } = page({ token: 'test-token' });
  assert.equal(Orders.openOrder(42), 'sent');
  assert.deepEqual(sent(), [['QelCefWebFunction', '{"action":"open","id":42}']]);
});

test('grabbing orders tells the application', () => {
  const { Orders, sent } = page({});
  assert.equal(Orders.grabOrders(), true);
  assert.deepEqual(sent(), [['toGrabOrders', '']]);
});

test('the header follows the token at every look', () => {
  const { Orders, bridge } = page({ token: 'test-token' });
  assert.equal(Orders.signedInText(), 'Signed in');
  bridge.token = undefined;
  assert.equal(Orders.signedInText(), 'Not signed in');
});

test('in a frame of an origin the application does not list, orders are refused', () => {
  const { Orders, sent } = page({ token: 'test-token', origins: 'https://app.example.com',
                                  url: 'https://other.example/orders.html' });
  assert.equal(Orders.openOrder(7), 'refused');
  assert.equal(Orders.signedInText(), 'Not signed in');
  assert.deepEqual(sent(), []);
});
