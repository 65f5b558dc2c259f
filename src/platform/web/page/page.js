// page.js: the page around the game: the picture scaled like the monitor, the keys (and the
// on-screen keys of a phone), the sound, the game's folder in the browser's storage, one tab
// at a time, the file controls, the online war and the game's options from the address. The program
// (tarvos.js) calls in through Module.page.
"use strict";

(function () {
  const kWidth = 640;
  const kHeight = 350;
  // The monitor showed the 350 lines in the 4:3 shape of the screen.
  const kShownHeight = 480;
  const kFolder = "/tarvos";
  const kShippedFolder = "/shipped";
  // A world is some 10 KB and a save some 12 KB; anything far larger is neither.
  const kLargestUpload = 64 * 1024;
  // A store the browser has not done by then is given up, and the game says so.
  const kStoreTimeoutMs = 5000;
  // Which war the page kept when it was last left, for the next start to say so.
  const kLeftMark = "tarvos-war-kept-on-leaving";
  const kAutosave = "autosave.sps";
  // One tab of the page plays at a time.
  const kLockName = "tarvos-realm-game";

  // The game's options an address may carry, by their names on the command line:
  // ?seed=5&speed=instant&language=en&computer=blue starts the program with --seed 5
  // --speed instant --language en --computer blue.
  // ?online=ws://HOST:PORT starts a war against a king at another machine through the relay
  // server, ?online=ws://HOST:PORT/CODE joins or watches one (--online).
  const kAddressOptions = ["seed", "speed", "language", "computer", "level", "online"];
  // The seats' secrets of online wars: an entry of the browser's storage of their own, which
  // the program finds in kOnlineFolder, apart from the game's folder and its file controls.
  const kSeatsEntry = "tarvos-online.seats";
  const kOnlineFolder = "/online";
  // tarvos-server listens here unless told otherwise.
  const kServerPort = 8765;

  const gameCanvas = document.getElementById("screen");
  const shown = document.getElementById("shown");
  const cursorMark = document.getElementById("cursor");
  const context = gameCanvas.getContext("2d", { alpha: false });
  const shownContext = shown.getContext("2d", { alpha: false });
  const controls = document.getElementById("controls");
  const keypadBox = document.getElementById("keypad");
  const upload = document.getElementById("upload");
  const fileList = document.getElementById("files");
  const download = document.getElementById("download");
  const restore = document.getElementById("restore");
  const newGame = document.getElementById("new-game");
  const status = document.getElementById("status");
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const takeOver = document.getElementById("take-over");

  // What the page's own tests read: whether the game waits for a key, how many key waits
  // there have been, where the cursor is, how much sound was played, how the program ended,
  // the picture's size, the storage's answers to the game's files and whether an online war
  // waits for its server that is gone.
  const state = { waiting: false, keyWaits: 0, cursor: null, soundSeconds: 0, ended: null, titleShownMs: null,
                  scale: null, stores: [], serverGone: false };
  window.tarvos = state;
  state.recording = () => {
    const keys = recordedKeys();
    return keys ? new TextDecoder("latin1").decode(keys) : null;
  };

  // The page's own words, from the game's catalogs: the program gives them by name as it
  // starts, in the language of the players' edition (German without one). Until then the
  // page shows those of index.html; a note made before stands once its words are there.
  const query = new URLSearchParams(window.location.search);
  const words = {};
  let note = null;

  function showWords() {
    for (const element of document.querySelectorAll("[data-words]")) {
      if (words[element.dataset.words]) element.textContent = words[element.dataset.words];
    }
    if (note) showStatus(note.name, ...note.values);
    if (showOnlineCodes) showOnlineCodes();
  }

  // A word with its values (a file's name, a reason) in the places of its "%s".
  function worded(name, ...values) {
    let next = 0;
    return (words[name] || "").replace(/%s/g, () => (next < values.length ? values[next++] : ""));
  }

  // What the page must say before the program can give it words: in German and English.
  const kBeforeProgram = {
    otherTab: "Das Spiel ist in einem anderen Tab offen. / The game is open in another tab.",
    notReady: "Das Programm lädt noch; bitte gleich noch einmal. / The program is still loading; please try again.",
    fromFile: "Die Seite muss von einem Web-Server kommen, nicht aus einer Datei: z. B. »python3 -m http.server« " +
              "im Ordner der Seite, dann http://127.0.0.1:8000/ öffnen. / The page must come from a web server, " +
              "not from a file: e.g. \"python3 -m http.server\" in the page's folder, then open http://127.0.0.1:8000/.",
    noProgram: "Das Programm (WebAssembly) konnte nicht geladen werden. / The program (WebAssembly) could not be loaded: ",
    noWebAssembly: "Dieser Browser kann kein WebAssembly ausführen. / This browser cannot run WebAssembly.",
  };

  // ?record=1 keeps the keys of the war for the page to download (kRecording); ?replay=NAME
  // shows the recording NAME of the game's folder.
  const kRecording = "aufnahme.txt";
  const recording = query.get("record") === "1";

  function addressArguments() {
    const args = [];
    for (const name of kAddressOptions) {
      if (query.has(name)) args.push("--" + name, query.get(name));
    }
    if (recording) args.push("--record", kRecording);
    if (query.has("replay")) args.push("--replay", query.get("replay"));
    return args;
  }

  // A note below the screen by the name of its words.
  function showStatus(name, ...values) {
    note = { name, values };
    status.textContent = worded(name, ...values);
  }

  // The online war: the page's own controls start a war or join one by loading the page
  // with its address; a new war's codes are shown below the picture and go into the address,
  // so that a reload comes back to the war (the program rejoins with the seat's secret).
  const onlineServer = document.getElementById("online-server");
  const onlineCode = document.getElementById("online-code");
  const onlineCodes = document.getElementById("online-codes");

  function defaultServer() {
    const given = /^(wss?:\/\/[^/]+)/.exec(query.get("online") || "");
    if (given) return given[1];
    const secure = window.location.protocol === "https:";
    return (secure ? "wss://" : "ws://") + (window.location.hostname || "127.0.0.1") + ":" + kServerPort;
  }
  onlineServer.value = defaultServer();
  const givenCode = /^wss?:\/\/[^/]+\/([^/?#]+)/.exec(query.get("online") || "");
  if (givenCode) onlineCode.value = givenCode[1];

  // The page's address with the online war; the game's other options stay.
  function addressWithWar(war) {
    const next = new URLSearchParams(window.location.search);
    next.set("online", war);
    return window.location.pathname + "?" + next.toString().replace(/%3A/gi, ":").replace(/%2F/gi, "/");
  }

  function serverGiven() {
    const server = onlineServer.value.trim().replace(/\/+$/, "");
    if (/^wss?:\/\/[^/\s]+$/.test(server)) return server;
    showStatus("onlineNoServer");
    return null;
  }

  document.getElementById("online-create").addEventListener("click", () => {
    const server = serverGiven();
    if (server) window.location.assign(addressWithWar(server));
  });
  document.getElementById("online-join").addEventListener("click", () => {
    const server = serverGiven();
    // Codes are small letters and digits; one read aloud may come in capitals.
    const code = onlineCode.value.trim().toLowerCase();
    if (!server) return;
    if (!code) {
      showStatus("onlineNoCode");
      return;
    }
    window.location.assign(addressWithWar(server + "/" + encodeURIComponent(code)));
  });

  // The codes' line in the page's words, once there is a war to show.
  let showOnlineCodes = null;

  function showOnline(server, invitation, watchCode) {
    state.online = { server, invitation, watchCode };
    const war = addressWithWar(server + "/" + invitation);
    window.history.replaceState(null, "", war);
    const shownCodes = () => {
      onlineCodes.textContent = worded("onlineCodes", invitation, watchCode, new URL(war, window.location.href).href);
    };
    showOnlineCodes = shownCodes;
    shownCodes();
    onlineCodes.hidden = false;
    onlineCode.value = invitation;
  }

  // The picture: the program draws the monitor's 640 × 350 pixels into the game's canvas;
  // the canvas shown holds them enlarged by whole factors (across and down alike sharp) and
  // is then fitted to the largest 4:3 size that fits, smoothly only where that size is no
  // whole factor, so that every row and column keeps one thickness.
  let factorAcross = 1;
  let factorDown = 1;

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const phone = keypadBox.hidden === false;
    const width = window.innerWidth * ratio;
    const below = document.fullscreenElement || phone ? 0 : controls.offsetHeight;
    const height = Math.max(1, window.innerHeight - below) * ratio;
    // On a phone the picture fills the width, the keys below it; elsewhere it fits the window.
    const scale = phone ? width / kWidth : Math.min(width / kWidth, height / kShownHeight);
    const shownWidth = Math.max(1, Math.floor(kWidth * scale));
    const shownHeight = Math.max(1, Math.floor(kShownHeight * scale));
    const across = Math.max(1, Math.ceil(shownWidth / kWidth - 1e-9));
    const down = Math.max(1, Math.ceil(shownHeight / kHeight - 1e-9));
    const sharp = across * kWidth === shownWidth && down * kHeight === shownHeight;
    shown.style.width = shownWidth / ratio + "px";
    shown.style.height = shownHeight / ratio + "px";
    shown.style.imageRendering = sharp ? "pixelated" : "auto";
    if (across !== factorAcross || down !== factorDown) {
      factorAcross = across;
      factorDown = down;
      shown.width = kWidth * across;
      shown.height = kHeight * down;
      copyToShown(0, 0, kWidth, kHeight);
    }
    state.scale = { width: shownWidth, height: shownHeight, across, down };
    placeCursor();
  }

  function copyToShown(x, y, width, height) {
    shownContext.imageSmoothingEnabled = false;
    shownContext.drawImage(gameCanvas, x, y, width, height, x * factorAcross, y * factorDown, width * factorAcross,
                           height * factorDown);
  }

  // The cursor: the PC's underline on pixel lines 11 and 12 of its 8 x 14 cell.
  let cursorAt = null;

  function placeCursor() {
    if (!cursorAt) return;
    const width = parseFloat(shown.style.width) / kWidth;
    const height = parseFloat(shown.style.height) / kHeight;
    cursorMark.style.left = cursorAt.column * 8 * width + "px";
    cursorMark.style.width = 8 * width + "px";
    cursorMark.style.top = (cursorAt.row * 14 + 11) * height + "px";
    cursorMark.style.height = 2 * height + "px";
  }

  // It blinks a quarter of a second visible and one hidden, as in the window, by an
  // animation of its opacity in two steps, which the browser's compositor plays by itself:
  // neither the game nor the page's own thread wakes for it.
  let blink = null;

  function cursor(column, row, rgb) {
    state.cursor = column < 0 ? null : { column, row };
    if (column < 0) {
      cursorAt = null;
      cursorMark.hidden = true;
      if (blink) blink.cancel();
      blink = null;
      return;
    }
    if (cursorAt && cursorAt.column === column && cursorAt.row === row && cursorAt.rgb === rgb) return;
    cursorAt = { column, row, rgb };
    cursorMark.style.background = "#" + rgb.toString(16).padStart(6, "0");
    placeCursor();
    // Each wait's cursor starts in its visible half.
    cursorMark.hidden = false;
    if (blink) blink.cancel();
    blink = cursorMark.animate([{ opacity: 1 }, { opacity: 0 }],
                               { duration: 500, iterations: Infinity, easing: "steps(2, jump-none)" });
  }

  // Keys: every key goes to the game, so none scrolls or leaves the page; only F11 (full
  // screen), F12 (the browser's tools) and the system's own Meta keys stay the browser's,
  // and F6 moves between the game and the file controls. Alt+Enter toggles full screen, as
  // in the window. Once the program has ended, every key is the browser's again.
  const keys = [];
  let wakeUp = null;
  let wakeTimer = null;
  // Set when another tab has taken the game over: this one's program waits for good.
  let stopped = false;

  function wake() {
    if (!wakeUp || stopped) return;
    const resume = wakeUp;
    wakeUp = null;
    clearTimeout(wakeTimer);
    wakeTimer = null;
    resume();
  }

  function press(key, code, ctrl = false, alt = false) {
    if (stopped || state.ended) return;
    startSound();
    keys.push({ key, code, ctrl, alt });
    queueMicrotask(wake);
  }

  // Full screen shows the monitor alone, on black, enlarged as far as it goes.
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.getElementById("frame").requestFullscreen().catch(() => {});
  }
  document.addEventListener("fullscreenchange", fitCanvas);

  function firstControl() {
    return [...controls.querySelectorAll("input, select, button")].find((element) => !element.disabled && !element.hidden);
  }

  document.addEventListener("keydown", (event) => {
    if (event.key === "F6") {
      event.preventDefault();
      if (controls.contains(document.activeElement)) shown.focus();
      else if (firstControl()) firstControl().focus();
      return;
    }
    if (controls.contains(event.target) || notice.contains(event.target)) return;
    if (event.metaKey || event.key === "F11" || event.key === "F12" || state.ended || stopped) return;
    // A phone's keyboard tells its letters only by the text they put in (see typing below).
    if (event.isComposing || event.key === "Unidentified" || event.key === "Process") return;
    event.preventDefault();
    if (event.altKey && event.key === "Enter") {
      if (!event.repeat) toggleFullScreen();
      return;
    }
    press(event.key, event.code, event.ctrlKey, event.altKey);
  });
  shown.addEventListener("pointerdown", () => {
    startSound();
    shown.focus();
  });

  // A phone or tablet: the keys the game asks for under the picture, and the phone's own
  // keyboard for the letters of names and stories.
  const kKeypad = [
    [["1", "Digit1"], ["2", "Digit2"], ["3", "Digit3"], ["4", "Digit4"], ["5", "Digit5"], ["6", "Digit6"],
     ["7", "Digit7"], ["8", "Digit8"], ["9", "Digit9"], ["0", "Digit0"]],
    [["j", "KeyJ"], ["n", "KeyN"], ["s", "KeyS"], ["w", "KeyW"], ["o", "KeyO"], ["%", "Digit5"], [".", "Period"],
     ["⌫", "Backspace", "Backspace"]],
    [["Esc", "Escape", "Escape"], ["Tab", "Tab", "Tab"], ["←", "ArrowLeft", "ArrowLeft"], ["↑", "ArrowUp", "ArrowUp"],
     ["↓", "ArrowDown", "ArrowDown"], ["→", "ArrowRight", "ArrowRight"], ["abc", null, "typing"],
     ["Enter", "Enter", "Enter"]],
  ];
  const typing = document.getElementById("typing");

  function buildKeypad() {
    for (const row of kKeypad) {
      const line = document.createElement("div");
      for (const [label, code, key] of row) {
        const button = document.createElement("button");
        button.type = "button";
        button.textContent = label;
        button.tabIndex = -1;
        button.dataset.key = key || label;
        if (key === "typing") {
          // The phone's keyboard opens for the text field; what is typed there goes to the game.
          button.addEventListener("click", () => typing.focus());
        } else {
          // The game keeps the focus, so that a tap opens no keyboard of the phone.
          button.addEventListener("pointerdown", (event) => event.preventDefault());
          button.addEventListener("click", () => press(key || label, code));
        }
        line.append(button);
      }
      keypadBox.append(line);
    }
    typing.addEventListener("input", () => {
      for (const letter of typing.value) press(letter, "");
      typing.value = "";
    });
  }

  const onPhone = query.get("keypad") === "1" ||
    (query.get("keypad") !== "0" && (navigator.maxTouchPoints > 0 || window.matchMedia("(pointer: coarse)").matches));
  if (onPhone) {
    buildKeypad();
    keypadBox.hidden = false;
    document.body.classList.add("phone");
  }
  window.addEventListener("resize", fitCanvas);
  fitCanvas();

  // Sound: browsers allow it only after the player's first key or click; tones before
  // that are not heard. Each piece of samples plays right after the one before.
  let audio = null;
  let soundEnd = 0;

  function startSound() {
    if (!audio) {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      audio = new AudioContext();
    }
    if (audio.state === "suspended") audio.resume();
  }

  function play(samples, sampleRate) {
    if (!audio || audio.state !== "running" || samples.length === 0) return;
    const buffer = audio.createBuffer(1, samples.length, sampleRate);
    const channel = buffer.getChannelData(0);
    for (let i = 0; i < samples.length; ++i) channel[i] = samples[i] / 32768;
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    const start = Math.max(audio.currentTime, soundEnd);
    source.start(start);
    soundEnd = start + buffer.duration;
    state.soundSeconds += buffer.duration;
  }

  // The picture lies in the program's memory; the canvas takes the changed rectangle.
  let picture = null;

  function draw(memory, address, x, y, width, height) {
    if (!picture || picture.data.buffer !== memory || picture.address !== address) {
      picture = new ImageData(new Uint8ClampedArray(memory, address, kWidth * kHeight * 4), kWidth, kHeight);
      picture.address = address;
    }
    context.putImageData(picture, 0, 0, x, y, width, height);
    copyToShown(x, y, width, height);
    if (state.titleShownMs === null) state.titleShownMs = performance.now();
  }

  // The game's folder: the files live in the program's memory; the browser's storage holds
  // each one as an entry of its own (storage.js), read before the program starts.
  let store = null;
  let freeBytes = -1;

  function estimateFreeBytes() {
    if (!navigator.storage || !navigator.storage.estimate) return Promise.resolve();
    return navigator.storage.estimate().then((estimate) => {
      freeBytes = Math.max(0, estimate.quota - estimate.usage);
    }, () => {});
  }

  function gameFiles() {
    return FS.readdir(kFolder)
      .filter((name) => /\.(tvr|sps|txt)$/i.test(name) && FS.isFile(FS.stat(kFolder + "/" + name).mode))
      .sort((a, b) => a.localeCompare(b));
  }

  function listFiles() {
    const chosen = fileList.value;
    fileList.replaceChildren(...gameFiles().map((name) => new Option(name, name, false, name === chosen)));
    download.disabled = fileList.options.length === 0;
  }

  // The file of the game's folder with this name in any case of its letters, if any.
  function existingFile(name) {
    const key = TarvosStorage.keyOf(name);
    return FS.readdir(kFolder).find((other) => TarvosStorage.keyOf(other) === key);
  }

  // Puts a file into the game's memory folder, in place of one of that name in any case.
  function putInFolder(name, bytes) {
    const old = existingFile(name);
    if (old) FS.unlink(kFolder + "/" + old);
    FS.writeFile(kFolder + "/" + name, bytes);
  }

  // Stores a file: "done", "full", "slow" or "refused" (storage.js).
  function storeFile(name, bytes) {
    if (!store || stopped) return Promise.resolve("refused");
    return store.put(name, bytes, kStoreTimeoutMs).then((answer) => estimateFreeBytes().then(() => answer));
  }

  const kStoreAnswers = { done: 0, full: 1, slow: 2, refused: 3 };

  // The names the game can take: at most 8 characters before the extension.
  const kFileName = /^([^./\\\x00-\x1f\x7f][^/\\\x00-\x1f\x7f]{0,7})\.(tvr|sps|txt)$/i;

  // What the program says of a file brought in: "" when its reader takes it.
  function readerRefusal(name, bytes) {
    const nameBytes = new TextEncoder().encode(name + "\0");
    const at = Module._malloc(nameBytes.length + bytes.length);
    try {
      Module.HEAPU8.set(nameBytes, at);
      Module.HEAPU8.set(bytes, at + nameBytes.length);
      return Module.UTF8ToString(Module._tarvos_check_upload(at, at + nameBytes.length, bytes.length));
    } finally {
      Module._free(at);
    }
  }

  // A file from the computer: a world or a save the game's own reader takes, with a name
  // its prompt can take; it replaces a file of the same name, whatever its case, once the
  // player agrees.
  upload.addEventListener("change", async () => {
    const file = upload.files[0];
    upload.value = "";
    if (!file) return;
    const match = kFileName.exec(file.name);
    if (!match || match[1].endsWith(" ")) {
      showStatus("badName");
      return;
    }
    if (file.size > kLargestUpload) {
      showStatus("tooLarge", file.name);
      return;
    }
    if (!programReady) {
      status.textContent = kBeforeProgram.notReady;
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const refusal = readerRefusal(file.name, bytes);
    if (refusal) {
      showStatus("refused", file.name, refusal);
      return;
    }
    const old = existingFile(file.name);
    if (old && !window.confirm(worded("replaceAsk", old))) return;
    if ((await storeFile(file.name, bytes)) !== "done") {
      showStatus("notStored", file.name);
      return;
    }
    putInFolder(file.name, bytes);
    listFiles();
    showStatus("uploaded", file.name);
  });

  // The shipped worlds come back as the program brings them; their stored entries go, so
  // that the next start too has the shipped ones.
  restore.addEventListener("click", async () => {
    if (!programReady || !window.confirm(worded("restoreAsk"))) return;
    for (const name of FS.readdir(kShippedFolder).filter((name) => /\.tvr$/i.test(name))) {
      if (store) await store.remove(name).catch(() => {});
      putInFolder(name, FS.readFile(kShippedFolder + "/" + name));
    }
    listFiles();
    showStatus("restored");
  });

  function offerDownload(name, bytes) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  download.addEventListener("click", () => {
    if (fileList.value) offerDownload(fileList.value, FS.readFile(kFolder + "/" + fileList.value));
  });

  // The recording so far, as the desktop's --record writes it (null before the program runs).
  function recordedKeys() {
    if (!programReady) return null;
    const sizeAt = Module._malloc(4);
    const at = Module._tarvos_recording(sizeAt);
    const size = Module.HEAP32[sizeAt >> 2];
    Module._free(sizeAt);
    return at ? Module.HEAPU8.slice(at, at + size) : null;
  }
  const recordDownload = document.getElementById("record-download");
  recordDownload.hidden = !recording;
  recordDownload.addEventListener("click", () => {
    const keys = recordedKeys();
    if (keys) offerDownload(kRecording, keys);
  });
  // After an online war the new game is one at this keyboard: the war over is gone from the
  // server, and the page's controls start or join the next one.
  newGame.addEventListener("click", () => {
    const next = new URLSearchParams(window.location.search);
    if (!next.has("online")) {
      window.location.reload();
      return;
    }
    next.delete("online");
    const rest = next.toString();
    window.location.assign(window.location.pathname + (rest ? "?" + rest : ""));
  });

  // Leaving the page in the middle of a war keeps it in autosave.sps, as the desktop does
  // when its window is closed: the war as it stood at the last save prompt.
  let programReady = false;
  let lastKept = null;

  function sameBytes(a, b) {
    return a && b && a.length === b.length && a.every((byte, i) => byte === b[i]);
  }

  function keepWar() {
    if (!programReady || state.ended || stopped) return Promise.resolve();
    const sizeAt = Module._malloc(4);
    const at = Module._tarvos_war_to_keep(sizeAt);
    const size = Module.HEAP32[sizeAt >> 2];
    Module._free(sizeAt);
    if (!at) return Promise.resolve();
    const war = Module.HEAPU8.slice(at, at + size);
    if (sameBytes(war, lastKept)) return Promise.resolve();
    lastKept = war;
    putInFolder(kAutosave, war);
    localStorage.setItem(kLeftMark, "1");
    return storeFile(kAutosave, war).then(listFiles);
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") keepWar();
    else localStorage.removeItem(kLeftMark);
  });
  window.addEventListener("pagehide", keepWar);

  // One tab at a time: the page holds a Web Lock while its game runs. A second tab says so
  // and offers to take the game over; the first then keeps its war and gives the lock up.
  const channel = window.BroadcastChannel ? new BroadcastChannel(kLockName) : null;
  let releaseLock = null;

  function holdLock(options) {
    return new Promise((granted) => {
      navigator.locks.request(kLockName, options, (lock) => {
        if (!lock) {
          granted(false);
          return undefined;
        }
        granted(true);
        return new Promise((release) => {
          releaseLock = release;
        });
      }).catch(() => {
        // Another tab took the lock without asking (it heard no answer).
        if (releaseLock) giveUpGame();
      });
    });
  }

  function showNotice(text, offerTakeOver) {
    noticeText.textContent = text;
    takeOver.hidden = !offerTakeOver;
    notice.hidden = false;
    if (offerTakeOver) takeOver.focus();
  }

  function giveUpGame() {
    if (stopped) return;
    stopped = true;
    showNotice(worded("takenOver"), true);
  }

  if (channel) {
    channel.addEventListener("message", async (event) => {
      if (event.data !== "take-over" || !releaseLock || stopped) return;
      await keepWar();
      giveUpGame();
      releaseLock();
      channel.postMessage("given-up");
    });
  }

  // Resolves once this tab may play: at once, or when the player takes the game over.
  async function claimGame() {
    if (!navigator.locks) return;
    if (await holdLock({ ifAvailable: true })) return;
    showNotice(kBeforeProgram.otherTab, true);
    await new Promise((resolve) => takeOver.addEventListener("click", resolve, { once: true }));
    notice.hidden = true;
    if (channel) {
      await new Promise((resolve) => {
        const timer = setTimeout(resolve, 1500);
        channel.addEventListener("message", (event) => {
          if (event.data === "given-up") {
            clearTimeout(timer);
            resolve();
          }
        });
        channel.postMessage("take-over");
      });
    }
    await holdLock({ steal: true });
  }

  // The taken-over tab plays again by loading anew, which takes the game back.
  takeOver.addEventListener("click", () => {
    if (stopped) window.location.reload();
  });

  // The stored files, once this tab may play.
  async function storedFiles() {
    await claimGame();
    try {
      store = await TarvosStorage.open();
      const files = await store.files();
      await estimateFreeBytes();
      return files;
    } catch (error) {
      showStatus("notRead");
      return [];
    }
  }
  const filesReady = storedFiles();

  function mountFolder() {
    FS.mkdir(kFolder);
    FS.mkdir(kOnlineFolder);
    Module.addRunDependency("folder");
    filesReady.then((files) => {
      for (const file of files) {
        if (kFileName.test(file.name)) putInFolder(file.name, file.bytes);
        else if (file.name === kSeatsEntry) FS.writeFile(kOnlineFolder + "/" + kSeatsEntry, file.bytes);
      }
      listFiles();
      if (localStorage.getItem(kLeftMark)) {
        localStorage.removeItem(kLeftMark);
        if (existingFile(kAutosave)) showStatus("keptOnLeaving");
      }
      Module.removeRunDependency("folder");
    });
  }

  // The program could not be loaded: the page says why instead of staying black.
  function cannotLoad(reason) {
    if (state.ended) return;
    state.ended = { status: -1, message: reason };
    showNotice(reason, false);
  }

  window.Module = {
    arguments: addressArguments(),
    preRun: [mountFolder],
    onRuntimeInitialized: () => {
      programReady = true;
    },
    onAbort: (what) => cannotLoad(window.location.protocol === "file:" ? kBeforeProgram.fromFile : kBeforeProgram.noProgram + what),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    page: {
      wait(timeoutMs, resume) {
        if (keys.length > 0 && !stopped) {
          resume();
          return;
        }
        wakeUp = resume;
        if (timeoutMs >= 0) wakeTimer = setTimeout(wake, timeoutMs);
      },
      // The wait for the server: only the program's own wake() or the time ends it.
      sleep(timeoutMs, resume) {
        wakeUp = resume;
        wakeTimer = setTimeout(wake, Math.max(0, timeoutMs));
      },
      // Called from the program's own handler of an event: it goes on once that is done.
      wake: () => queueMicrotask(wake),
      online: showOnline,
      // The war waits for a server that is gone, and the program tries again; or it is back.
      server(reachable) {
        state.serverGone = !reachable;
        showStatus(reachable ? "onlineBack" : "onlineGone");
      },
      takeKey: () => keys.shift(),
      draw,
      cursor,
      play,
      waiting(waiting, waits) {
        state.waiting = waiting;
        state.keyWaits = waits;
      },
      storeFile(name, bytes, resume) {
        storeFile(name, bytes).then((answer) => {
          state.stores.push({ name, answer });
          resume(kStoreAnswers[answer]);
          listFiles();
        });
      },
      freeBytes: () => freeBytes,
      language(name) {
        document.documentElement.lang = name;
      },
      word(name, text) {
        words[name] = text;
        showWords();
      },
      ended(exitStatus, message) {
        state.ended = { status: exitStatus, message };
        if (message) console.warn(message);
        showStatus(exitStatus === 0 ? "over" : "failed", message);
        newGame.hidden = false;
        newGame.focus();
      },
    },
  };

  if (window.location.protocol === "file:") {
    cannotLoad(kBeforeProgram.fromFile);
  } else if (typeof WebAssembly !== "object") {
    cannotLoad(kBeforeProgram.noWebAssembly);
  } else {
    const program = document.createElement("script");
    program.src = "tarvos.js";
    program.async = true;
    program.addEventListener("error", () => cannotLoad(kBeforeProgram.noProgram + "tarvos.js"));
    document.body.append(program);
    // The page's files kept for playing without the network after the first visit.
    if (navigator.serviceWorker) navigator.serviceWorker.register("service-worker.js").catch(() => {});
  }
  shown.focus();
})();
