// The page's settings panel: every option of the page (the address's, status.js) and the
// volume, set with labelled fields and kept in the browser's storage, so that the next load
// plays with them. An option in the address wins over the stored one for that load; the panel
// says which do. The program reads and checks the values as it reads the address's, and names
// one it cannot use on the status line.

import { announce } from './announce.js';
import { STORED_OPTIONS_KEY, addressGives, storedOptions } from './status.js';

const VOLUME_KEY = 'vortanix-volume'; // the bar's volume control keeps it (sound.js)

const panel = document.getElementById('settings');
const openButton = document.getElementById('settings-open');
const form = document.getElementById('settings-form');
const addressLine = document.getElementById('settings-address');

// The fields by option name: checkboxes are flags, the others texts ('' for the default).
const fields = [...form.querySelectorAll('[data-option]')];

function fieldValue(field) {
  if (field.type === 'checkbox') return field.checked ? '1' : '';
  return field.value.trim();
}

function showStored() {
  const stored = storedOptions();
  for (const field of fields) {
    const text = stored[field.dataset.option];
    if (field.type === 'checkbox') {
      field.checked = text !== undefined && text !== '0';
    } else {
      field.value = typeof text === 'string' ? text : '';
    }
  }
  const volume = form.querySelector('#settings-volume');
  let kept = null;
  try {
    kept = localStorage.getItem(VOLUME_KEY);
  } catch {
    kept = null;
  }
  volume.value = kept === null ? '100' : kept;
  const winning = fields.map((field) => field.dataset.option).filter(addressGives);
  addressLine.hidden = winning.length === 0;
  addressLine.textContent =
    'For this load the address gives ' + winning.join(', ') + ', which win over these.';
}

function open() {
  showStored();
  panel.hidden = false;
  openButton.setAttribute('aria-expanded', 'true');
  fields[0].focus();
}

function close() {
  panel.hidden = true;
  openButton.setAttribute('aria-expanded', 'false');
  openButton.focus();
}

function save() {
  const options = {};
  for (const field of fields) {
    const value = fieldValue(field);
    if (value !== '') options[field.dataset.option] = value;
  }
  try {
    localStorage.setItem(STORED_OPTIONS_KEY, JSON.stringify(options));
    localStorage.setItem(VOLUME_KEY, String(form.querySelector('#settings-volume').value));
  } catch {
    announce('The browser keeps nothing for this page: the settings are not saved.');
    return;
  }
  announce('Settings saved: they apply when the page loads again.');
}

function forget() {
  try {
    localStorage.removeItem(STORED_OPTIONS_KEY);
  } catch {
    // nothing was kept
  }
  showStored();
  announce('Settings back to the defaults from the next load.');
}

openButton.addEventListener('click', () => (panel.hidden ? open() : close()));
form.addEventListener('submit', (event) => {
  event.preventDefault();
  save();
});
document.getElementById('settings-defaults').addEventListener('click', forget);
document.getElementById('settings-reload').addEventListener('click', () => {
  save();
  window.location.reload();
});
document.getElementById('settings-close').addEventListener('click', close);
panel.addEventListener('keydown', (event) => {
  if (event.key === 'Escape') {
    event.stopPropagation();
    close();
  }
});
