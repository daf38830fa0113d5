// The page side of the browser build: the canvas and its scale, the mouse, touch and the keys,
// the sound, the options in the page's address and the game's end. The game's web host calls the
// functions of VortanixPage; nothing here knows the game's rules.
//
// Options: ?fps=N (frames per second, 0 unpaced), ?mute, ?seed=S (start-up clock reading),
// ?scale=N (whole-number pixel scale), ?replay=FILE (plays an input script served with the page).
// On a touch screen, pads beside or below the picture fire and switch the view; the bar below
// holds the status line, an End control (Esc), Play again, Open replay (or a file dropped on
// the page), Download (the last live game as a replay) and full screen. sw.js keeps an offline
// copy.
'use strict';

var VortanixPage = (function () {
  const WIDTH = 640;
  const HEIGHT = 480;
  const KEY_QUEUE_LIMIT = 64;
  const VOLUME = 0.1;
  // Audio is scheduled this far ahead of the host clock, so a tone is never asked to start in
  // the audio clock's past.
  const AUDIO_LEAD = 0.03;

  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(WIDTH, HEIGHT);
  const messageLine = document.getElementById('message');
  const notes = [];
  let laidOut = false;  // fitCanvas is ready once the page's first layout is done

  // The status line; the layout follows it, as a longer text may take more lines.
  function say(text) {
    messageLine.textContent = text;
    if (laidOut) fitCanvas();
  }

  function note(text) {
    notes.push(text);
    say(notes.join(' '));
  }

  // --- Layout: the canvas at the largest whole number of device pixels per game pixel that fits
  // the room the bar (the status line and its controls) and the touch pads leave, centred in
  // it. The bar lies below everything, so it never covers the picture.

  const bar = document.getElementById('bar');
  const pads = { view: document.getElementById('view'), fire: document.getElementById('fire') };
  // CSS pixels: the width of a pad column beside the picture, the height of the row below it.
  const PAD_ROOM = 96;
  let padsShown = false;

  function requestedScale() {
    if (!params.has('scale')) return 0;
    const scale = Number(params.get('scale'));
    if (Number.isInteger(scale) && scale >= 1 && scale <= 16) return scale;
    note('scale must be a whole number from 1 to 16; the page fits the window instead.');
    return 0;
  }
  const fixedScale = requestedScale();

  // The room for the canvas in CSS pixels, with the pads beside the picture, below it, or
  // absent.
  function room(padPlace, width, height) {
    if (padPlace === 'beside') return { left: PAD_ROOM, width: width - 2 * PAD_ROOM, height };
    if (padPlace === 'below') return { left: 0, width, height: height - PAD_ROOM };
    return { left: 0, width, height };
  }

  function scaleFor(space, ratio) {
    const fit = Math.min(space.width * ratio / WIDTH, space.height * ratio / HEIGHT);
    return fixedScale || Math.max(1, Math.floor(fit));
  }

  function placeBox(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  }

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const pageWidth = window.innerWidth;
    const height = window.innerHeight - Math.ceil(bar.getBoundingClientRect().height);
    // The pads go where they leave the larger picture: beside it on a wide screen, below it on
    // a tall one.
    let padPlace = 'none';
    if (padsShown) {
      const besideScale = scaleFor(room('beside', pageWidth, height), ratio);
      const belowScale = scaleFor(room('below', pageWidth, height), ratio);
      const wide = pageWidth >= window.innerHeight;
      padPlace = besideScale > belowScale || (besideScale === belowScale && wide) ? 'beside'
                                                                                : 'below';
    }
    const space = room(padPlace, pageWidth, height);
    const scale = scaleFor(space, ratio);
    const width = WIDTH * scale;
    const tall = HEIGHT * scale;
    // Positions on whole device pixels keep every game pixel the same size.
    const left = Math.round(space.left * ratio) +
                 Math.max(0, Math.floor((space.width * ratio - width) / 2));
    const top = Math.max(0, Math.floor((space.height * ratio - tall) / 2));
    placeBox(canvas, left / ratio, top / ratio, width / ratio, tall / ratio);
    const canvasBottom = (top + tall) / ratio;

    let barTop = Math.max(height, canvasBottom);
    if (padPlace === 'beside') {
      placeBox(pads.view, 0, 0, PAD_ROOM, height);
      // A fixed scale too large for the room pushes FIRE out to the right, never over it.
      placeBox(pads.fire, Math.max(pageWidth - PAD_ROOM, (left + width) / ratio), 0, PAD_ROOM,
               height);
    } else if (padPlace === 'below') {
      const row = Math.max(space.height, canvasBottom);
      placeBox(pads.view, 0, row, pageWidth / 2, PAD_ROOM);
      placeBox(pads.fire, pageWidth / 2, row, pageWidth / 2, PAD_ROOM);
      barTop = row + PAD_ROOM;
    }
    bar.style.top = barTop + 'px';
    bar.style.bottom = 'auto';
    document.body.dataset.pads = padPlace;
    // A window too small for the screen scrolls rather than hiding part of it.
    const fits = width <= space.width * ratio && tall <= space.height * ratio;
    document.body.style.overflow = fits ? 'hidden' : 'auto';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();
  laidOut = true;

  // --- Mouse: the position on the 640 x 480 screen, clamped; buttons as the driver gives them.

  const mouse = { x: 0, y: 0, held: 0, pressed: 0 };
  const BUTTON_BITS = { 0: 1, 2: 2 };

  function clamp(value, low, high) {
    return Math.min(high, Math.max(low, value));
  }

  function trackPointer(event) {
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    mouse.x = clamp(Math.floor((event.clientX - box.left) * WIDTH / box.width), 0, WIDTH - 1);
    mouse.y = clamp(Math.floor((event.clientY - box.top) * HEIGHT / box.height), 0, HEIGHT - 1);
  }

  window.addEventListener('mousemove', trackPointer);
  canvas.addEventListener('mousedown', (event) => {
    trackPointer(event);
    const bit = BUTTON_BITS[event.button];
    if (bit) {
      mouse.held |= bit;
      mouse.pressed |= bit;
    }
    event.preventDefault();
    startAudio();
  });
  window.addEventListener('mouseup', (event) => {
    const bit = BUTTON_BITS[event.button];
    if (bit) mouse.held &= ~bit;
  });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // A button released while the page had no focus sends no mouseup.
  window.addEventListener('blur', () => {
    mouse.held = 0;
  });

  // The state at this frame's read. A click that went down and up between two reads still
  // counts as down once, so quick taps (touchpads) are not lost.
  function readMouse() {
    const buttons = mouse.held | mouse.pressed;
    mouse.pressed = 0;
    return mouse.x | (mouse.y << 10) | (buttons << 20);
  }

  // --- Keys: one character, or character 0 and the scan code; Shift, Ctrl, Alt give length 0.

  const CHARACTERS = { Escape: 27, Esc: 27, Enter: 13, Tab: 9, Backspace: 8 };
  const ESCAPE = [27, 0, 1];
  const SCAN_CODES = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    F11: 133, F12: 134, ArrowUp: 72, ArrowLeft: 75, ArrowRight: 77, ArrowDown: 80,
  };
  const MODIFIERS = new Set(['Shift', 'Control', 'Alt']);
  // Keys that keep their meaning to the browser (reload, full screen, developer tools).
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
  const keys = [];

  function keyPress(event) {
    const name = event.key;
    if (MODIFIERS.has(name)) return event.repeat ? null : [0, 0, 0];
    if (name in CHARACTERS) return [CHARACTERS[name], 0, 1];
    if (name in SCAN_CODES) return [0, SCAN_CODES[name], 2];
    if (name.length === 1) {
      const code = name.charCodeAt(0);
      if (code >= 32 && code <= 126) return [code, 0, 1];
    }
    return null;
  }

  window.addEventListener('keydown', (event) => {
    const press = keyPress(event);
    if (!press) return;
    startAudio();
    if (press[0] === 27 && press[2] === 1) {
      endGame();
    } else {
      queueKey(press);
    }
    const shortcut = event.ctrlKey || event.metaKey || event.altKey;
    if (!shortcut && !BROWSER_KEYS.has(event.key)) event.preventDefault();
  });

  function queueKey(press) {
    if (keys.length < KEY_QUEUE_LIMIT) keys.push(press);
  }

  // Esc and the End control: a live game takes the key (so that its recording ends with it); a
  // replay answers from its script, so it is stopped at the next frame instead, as the window
  // stops one.
  function endGame() {
    if (document.body.dataset.state === 'running' && document.body.dataset.game === 'replay') {
      page.stopRequested = true;
    } else {
      queueKey(ESCAPE);
    }
  }

  // The game waits for a key (a result on show) from the host's call until it takes one.
  let waitingForKey = false;

  function takeKey() {
    const press = keys.shift();
    if (!press) return -1;
    waitingForKey = false;
    delete document.body.dataset.waiting;
    return press[0] | (press[1] << 8) | (press[2] << 16);
  }

  function waitsForKey() {
    waitingForKey = true;
    document.body.dataset.waiting = 'key';
  }

  // --- Touch: one finger on the picture aims, as the pointer does; the FIRE and VIEW pads hold
  // the left and the right button while any finger (or the mouse) is on them, so that aiming
  // and firing go together. A tap on the picture while the game waits for a key is a Space.

  const SPACE = [32, 0, 1];
  let aimingFinger = null;

  function showPads() {
    if (padsShown) return;
    padsShown = true;
    pads.view.hidden = false;
    pads.fire.hidden = false;
    fitCanvas();
  }
  if (navigator.maxTouchPoints > 0) showPads();
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') showPads();
  }, true);

  // A touch handled here gives no mouse events afterwards (they would press the left button).
  for (const element of [canvas, pads.view, pads.fire]) {
    element.addEventListener('touchstart', (event) => event.preventDefault(), { passive: false });
  }

  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') return;
    event.preventDefault();
    startAudio();
    if (aimingFinger === null) aimingFinger = event.pointerId;
    if (event.pointerId === aimingFinger) trackPointer(event);
    if (waitingForKey) queueKey(SPACE);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId === aimingFinger) trackPointer(event);
  });
  for (const name of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(name, (event) => {
      if (event.pointerId === aimingFinger) aimingFinger = null;
    });
  }

  function holdWith(pad, bit) {
    const fingers = new Set();
    pad.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      startAudio();
      pad.setPointerCapture(event.pointerId);
      fingers.add(event.pointerId);
      pad.classList.add('held');
      mouse.held |= bit;
      mouse.pressed |= bit;
    });
    const release = (event) => {
      if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
      pad.classList.remove('held');
      mouse.held &= ~bit;
    };
    for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      pad.addEventListener(name, release);
    }
    pad.addEventListener('contextmenu', (event) => event.preventDefault());
  }
  holdWith(pads.fire, 1);
  holdWith(pads.view, 2);

  // The bar's buttons never take the focus, so Space and Enter stay the game's keys.
  const endButton = document.getElementById('end');
  const againButton = document.getElementById('again');
  const openButton = document.getElementById('open');
  const downloadButton = document.getElementById('download');
  const fullScreenButton = document.getElementById('fullscreen');
  for (const button of document.querySelectorAll('#bar button')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }
  endButton.addEventListener('click', () => {
    if (document.body.dataset.state === 'running') endGame();
  });

  // --- Full screen: the whole page, so the pads and the bar stay; the layout follows the new
  // size, at a whole scale on black.

  const fullScreenTarget = document.documentElement;
  const fullScreen = {
    enabled: document.fullscreenEnabled || document.webkitFullscreenEnabled,
    element: () => document.fullscreenElement || document.webkitFullscreenElement || null,
    enter: () => (fullScreenTarget.requestFullscreen ||
                  fullScreenTarget.webkitRequestFullscreen).call(fullScreenTarget),
    leave: () => (document.exitFullscreen || document.webkitExitFullscreen).call(document),
  };

  function fullScreenChanged() {
    fullScreenButton.textContent = fullScreen.element() ? 'Leave full screen' : 'Full screen';
    fitCanvas();
  }

  if (fullScreen.enabled) {
    fullScreenButton.hidden = false;
    fullScreenButton.addEventListener('click', () => {
      const done = fullScreen.element() ? fullScreen.leave() : fullScreen.enter();
      if (done && done.catch) {
        done.catch((error) => console.error('full screen: ' + error.message));
      }
    });
    document.addEventListener('fullscreenchange', fullScreenChanged);
    document.addEventListener('webkitfullscreenchange', fullScreenChanged);
    fitCanvas();
  }

  // --- Sound: square waves on Web Audio, started after the first click or key.

  const muted = params.has('mute') && params.get('mute') !== '0';
  let audio = null;
  let output = null;
  let audioOffset = null;  // audio clock minus host clock

  function startAudio() {
    if (muted) return;
    if (!audio) {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      audio = new AudioContext();
      output = audio.createGain();
      output.gain.value = VOLUME;
      output.connect(audio.destination);
    }
    if (audio.state === 'suspended') audio.resume();
  }

  function audioState() {
    return audio ? audio.state : 'none';
  }

  // `start` and `seconds` on the host clock (performance.now in seconds). One fixed offset
  // between the clocks keeps back-to-back tones back to back; it is taken again when the
  // clocks have drifted apart by the lead either way (a tone would start in the audio clock's
  // past, or ever later after its time).
  function tone(frequency, start, seconds) {
    if (!audio || audio.state !== 'running') return;
    const hostNow = performance.now() / 1000;
    const lead = audioOffset === null ? 0 : hostNow + audioOffset - audio.currentTime;
    if (lead <= 0 || lead > 2 * AUDIO_LEAD) {
      audioOffset = audio.currentTime - hostNow + AUDIO_LEAD;
    }
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = frequency;
    oscillator.connect(output);
    oscillator.start(start + audioOffset);
    oscillator.stop(start + audioOffset + seconds);
  }

  // --- The screen.

  function present(pixels) {
    image.data.set(pixels);
    context.putImageData(image, 0, 0);
  }

  // --- The clock: seconds since midnight, to 1/100 s.

  function clockSeconds() {
    const time = new Date();
    const seconds = time.getHours() * 3600 + time.getMinutes() * 60 + time.getSeconds();
    return seconds + Math.floor(time.getMilliseconds() / 10) / 100;
  }

  // --- Options.

  function numberOption(name) {
    if (!params.has(name)) return NaN;
    const text = params.get(name).trim();
    const value = Number(text);
    if (text === '' || !Number.isFinite(value)) {
      note(name + ' must be a number; "' + text + '" is not one, so it is ignored.');
      return NaN;
    }
    if (name === 'fps' && !(Number.isInteger(value) && value >= 0 && value <= 1000)) {
      note('fps must be a whole number from 0 to 1000; the default pace is kept.');
      return NaN;
    }
    return value;
  }

  function flagOption(name) {
    return params.has(name) && params.get(name) !== '0';
  }

  const KNOWN_OPTIONS = new Set(['fps', 'mute', 'seed', 'scale', 'replay']);
  for (const name of new Set(params.keys())) {
    if (!KNOWN_OPTIONS.has(name)) note('The page has no option "' + name + '"; it is ignored.');
  }

  // --- The recording: every live game's replay, handed over by the game line by line as it is
  // written (the lines written for good, and the `frames` line still growing). Download saves
  // it as it stands, during the game or after it, until the next live game starts.

  let recording = null;

  function twoDigits(number) {
    return String(number).padStart(2, '0');
  }

  // vortanix-YYYYMMDD-HHMMSS.replay, at the local time of the game's start.
  function recordingName(start) {
    const date = start.getFullYear() + twoDigits(start.getMonth() + 1) +
                 twoDigits(start.getDate());
    const time = twoDigits(start.getHours()) + twoDigits(start.getMinutes()) +
                 twoDigits(start.getSeconds());
    return 'vortanix-' + date + '-' + time + '.replay';
  }

  function recordingStarted() {
    recording = { name: recordingName(new Date()), lines: [], tail: '' };
    if (downloadButton.hidden) {
      downloadButton.hidden = false;
      fitCanvas();  // the bar may take another line
    }
  }

  function recordingLines(text, tail) {
    if (tail) {
      recording.tail = text;
    } else {
      recording.lines.push(text);
    }
  }

  function recordingText() {
    return recording ? recording.lines.join('') + recording.tail : null;
  }

  downloadButton.addEventListener('click', () => {
    if (!recording) return;
    const address = URL.createObjectURL(new Blob([recordingText()], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = address;
    link.download = recording.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(address), 60000);
  });

  // --- Games: the game takes the next request when it is ready for one (at load, and after
  // each game). A request while a game runs ends that game first, as End does.

  let request = null;
  let gameLoaded = false;

  function requestGame(next) {
    request = next;
    if (document.body.dataset.state === 'running') page.stopRequested = true;
    if (!gameLoaded) {
      gameLoaded = true;
      loadGame();
    }
  }

  // 0 when nothing is asked; 1 for a live game; 2 for a replay (requestName and requestBytes
  // hold it). What one game left behind in the page does not reach the next.
  function takeRequest() {
    if (!request) return 0;
    const next = request;
    request = null;
    page.stopRequested = false;
    page.current = next;
    page.requestName = next.replay ? next.name : '';
    page.requestBytes = next.replay ? next.bytes : new Uint8Array(0);
    keys.length = 0;
    mouse.pressed = 0;
    waitingForKey = false;
    delete document.body.dataset.waiting;
    return next.replay ? 2 : 1;
  }

  againButton.addEventListener('click', () => requestGame({ replay: false }));

  // A replay file the player has, opened or dropped on the page: its bytes as they are, named
  // by its file name in messages.
  function openReplayFile(file) {
    file.arrayBuffer()
      .then((buffer) => requestGame({ replay: true, name: file.name, bytes: new Uint8Array(buffer) }))
      .catch((error) => say('The replay ' + file.name + ' could not be read: ' + error.message));
  }

  const fileInput = document.getElementById('replay-file');
  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length > 0) openReplayFile(fileInput.files[0]);
    fileInput.value = '';  // the same file can be chosen again
  });
  const carriesFiles = (event) => event.dataTransfer && event.dataTransfer.types.includes('Files');
  window.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  window.addEventListener('drop', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) openReplayFile(event.dataTransfer.files[0]);
  });

  // --- Start and end.

  function showControls(state) {
    document.body.dataset.state = state;
    const running = state === 'running';
    endButton.hidden = !running;
    againButton.hidden = running || state === 'broken';
    openButton.hidden = state === 'broken';
    canvas.style.cursor = running ? '' : 'default';
    fitCanvas();  // the bar may take more or fewer lines
  }

  const page = {
    readMouse, takeKey, waitsForKey, present, tone, audioState, clockSeconds, numberOption, flagOption,
    takeRequest, recordingStarted, recordingLines, recordingText,
    stopRequested: false,
    current: null,
    requestName: '',
    requestBytes: new Uint8Array(0),
    result: null,
    started() {
      page.result = null;
      showControls('running');
      document.body.dataset.game = page.current.replay ? 'replay' : 'live';
      say(page.current.replay ? notes.concat('Playing ' + page.current.name + '.').join(' ')
                              : notes.join(' '));
    },
    ended(exitCode, reason, screen) {
      page.result = { exitCode, reason, screen };
      waitingForKey = false;
      delete document.body.dataset.waiting;
      showControls('ended');
      if (exitCode === 0) {
        say((page.current.replay ? 'The replay has ended.' : 'The game has ended.') +
            ' Play again, or open a replay.');
      } else {
        say('The game could not go on: ' + (reason || 'the program could not run'));
      }
    },
    // Nothing could start (`broken`: the game itself cannot run any more).
    failed(reason, broken = false) {
      page.result = { exitCode: 1, reason, screen: null };
      showControls(broken ? 'broken' : 'failed');
      say(reason);
    },
  };

  window.Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onAbort: (what) => page.failed('The game stopped with an error: ' + what, true),
  };

  function loadGame() {
    const script = document.createElement('script');
    script.src = 'vortanix.js';
    script.onerror = () => page.failed('The game\'s script vortanix.js could not be loaded.',
                                       true);
    document.body.appendChild(script);
  }

  // A replay comes from the page's own server, never from elsewhere.
  function replayAddress(name) {
    let address;
    try {
      address = new URL(name, window.location.href);
    } catch {
      return null;  // not an address at all
    }
    return address.origin === window.location.origin ? address : null;
  }

  // After one visit the page's files come from the cache, so the game plays offline.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js')
      .catch((error) => console.error('offline copy: ' + error.message));
  }

  // The replay's own name (the last part of its address), so that messages read
  // "NAME:LINE: message".
  function replayFileName(address) {
    const name = address.split(/[?#]/)[0].split('/').pop();
    return name === '' || name === '.' || name === '..' ? 'replay' : name;
  }

  const replayOption = params.get('replay');
  if (replayOption !== null && replayOption.trim() === '') {
    page.failed('replay= names no file; give the replay\'s address relative to the page, as ' +
                'in ?replay=game.replay.');
  } else if (replayOption !== null && !replayAddress(replayOption)) {
    page.failed('The replay ' + replayOption + ' is not served with the page; give its ' +
                'address relative to the page.');
  } else if (replayOption !== null) {
    fetch(replayAddress(replayOption))
      .then((response) => {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then((buffer) => requestGame({ replay: true, name: replayFileName(replayOption),
                                      bytes: new Uint8Array(buffer) }))
      .catch((error) => page.failed('The replay ' + replayOption + ' could not be loaded: ' +
                                    error.message));
  } else {
    requestGame({ replay: false });
  }

  return page;
})();
