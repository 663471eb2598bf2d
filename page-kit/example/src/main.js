// @ts-check
// Wires the orders panel of index.html to its logic.

(function () {
  /** @param {string} id */
  function element(id) {
    var found = document.getElementById(id);
    if (!found) throw new Error('index.html has no #' + id);
    return found;
  }

  var status = element('status');
  if (!Orders.inApplication()) {
    status.textContent = 'Open this page in the application, or dev.html in a browser.';
    return;
  }
  element('signed-in').textContent = Orders.signedInText();
  element('open').addEventListener('click', function () {
    status.textContent = 'open order 42: ' + Orders.openOrder(42);
  });
  element('grab').addEventListener('click', function () {
    status.textContent = Orders.grabOrders() ? 'asked for new orders' : 'could not ask for new orders';
  });
})();
