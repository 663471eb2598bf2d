// Tests that misuse the stand-in. Each line that must fail names the error
// it must fail with; no other line may fail.
import { install } from '../../index';

install({ auth: 42 }); // TS2322
install({ onrelay: () => {} }); // TS2561
install({ origins: ['https://app.example.com'] }); // TS2322
const bridge = install({ onRelay: (name: string, text: string) => {} }); // TS2322
bridge.relays = []; // TS2540
bridge.token = 7; // TS2322
bridge.relays[0].text = 'changed'; // TS2540
