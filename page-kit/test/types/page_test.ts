// A test of a page against the stand-in: it type-checks.
import { install, type Relay, type StandInBridge } from '../../index';

const seen: string[] = [];
const bridge: StandInBridge = install({
  auth: 'a',
  token: 't',
  onRelay: (relay: Relay) => { seen.push(relay.name); },
  origins: 'https://app.example.com',
  url: 'https://app.example.com/orders.html',
});
bridge.token = 'u';
bridge.auth = undefined;
QelCefWebFunction('{"open":42}');
const last: Relay | undefined = bridge.relays[bridge.relays.length - 1];
const text: string = last ? last.text : '';
bridge.relays.length = 0;
install();
export { seen, text };
