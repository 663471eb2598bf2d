// @ts-check
// Wires the orders panel of index.html to its logic.
import { grabOrders, inApplication, openOrder, signedInText } from './orders.js';

/** @param {string} id */
function element(id) {
  const found = document.getElementById(id);
  if (!found) throw new Error(`index.html has no #${id}`);
  return found;
}

const status = element('status');
if (!inApplication()) {
  status.textContent = 'Open this page in the application, or dev.html in a browser.';
} else {
  element('signed-in').textContent = signedInText();
  element('open').addEventListener('click', () => {
    status.textContent = `open order 42: ${openOrder({ id: 42, title: 'Order 42' })}`;
  });
  element('grab').addEventListener('click', () => {
    status.textContent = grabOrders() ? 'asked for new orders' : 'could not ask for new orders';
  });
}
