// The orders panel against the stand-in bridge.
import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';
import { install } from 'render-page-kit';
import { grabOrders, inApplication, openOrder, signedInText } from '../src/orders.js';

let bridge;

beforeEach(() => {
  bridge = install({ auth: 'test-auth', token: 'test-token' });
});

test('the page finds the bridge', () => {
  assert.equal(inApplication(), true);
});

test('opening an order sends its id to the application', () => {
  assert.equal(openOrder({ id: 42, title: 'Order 42' }), 'sent');
  assert.deepEqual(bridge.relays, [{ name: 'QelCefWebFunction', text: '{"action":"open","id":42}' }]);
});

test('grabbing orders tells the application', () => {
  assert.equal(grabOrders(), true);
  assert.deepEqual(bridge.relays, [{ name: 'toGrabOrders', text: '' }]);
});

test('the header follows the token at every look', () => {
  assert.equal(signedInText(), 'Signed in');
  bridge.token = undefined;
  assert.equal(signedInText(), 'Not signed in');
});

test('in a frame of an origin the application does not list, orders are refused', () => {
  bridge = install({ origins: 'https://app.example.com', url: 'https://other.example/orders.html' });
  assert.equal(openOrder({ id: 7, title: 'Order 7' }), 'refused');
  assert.equal(signedInText(), 'Not signed in');
  assert.deepEqual(bridge.relays, []);
});
