// page.js: the page around the game: the canvas scaled like the monitor, the keys, the
// sound, the game's folder in the browser's storage, the file controls and the game's
// options from the address. The program (tarvos.js) calls in through Module.page.
"use strict";

(function () {
  const kWidth = 640;
  const kHeight = 350;
  // The monitor showed the 350 lines in the 4:3 shape of the screen.
  const kShownHeight = 480;
  const kFolder = "/tarvos";

  // The game's options an address may carry, by their names on the command line:
  // ?seed=5&speed=instant&language=en&computer=blue starts the program with --seed 5
  // --speed instant --language en --computer blue.
  const kAddressOptions = ["seed", "speed", "language", "computer"];

  const canvas = document.getElementById("screen");
  const cursorMark = document.getElementById("cursor");
  const context = canvas.getContext("2d", { alpha: false });
  const controls = document.getElementById("controls");
  const upload = document.getElementById("upload");
  const fileList = document.getElementById("files");
  const download = document.getElementById("download");
  const status = document.getElementById("status");

  // What the page's own tests read: whether the game waits for a key, how many key waits
  // there have been, where the cursor is, how much sound was played, and how the program
  // ended.
  const state = { waiting: false, keyWaits: 0, cursor: null, soundSeconds: 0, ended: null, titleShownMs: null };
  window.tarvos = state;

  // The page's own words, from the game's catalogs: the program gives them by name as it
  // starts, in the language of the players' edition (German without one). Until then the
  // page shows those of index.html; a note made before stands once its words are there.
  const words = {};
  let note = null;

  function showWords() {
    if (words.upload) document.getElementById("upload-label").textContent = words.upload;
    if (words.files) document.getElementById("download-label").textContent = words.files;
    if (words.download) download.textContent = words.download;
    if (note) showStatus(note.name, note.value);
  }

  function addressArguments() {
    const query = new URLSearchParams(window.location.search);
    const args = [];
    for (const name of kAddressOptions) {
      if (query.has(name)) args.push("--" + name, query.get(name));
    }
    return args;
  }

  // As large as fits by a whole factor of device pixels; only a window too small for
  // factor 1 shrinks the picture, keeping its shape.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth * ratio;
    const below = document.fullscreenElement ? 0 : controls.offsetHeight;
    const height = Math.max(1, window.innerHeight - below) * ratio;
    let factor = Math.floor(Math.min(width / kWidth, height / kShownHeight));
    if (factor < 1) factor = Math.min(width / kWidth, height / kShownHeight);
    canvas.style.width = (kWidth * factor) / ratio + "px";
    canvas.style.height = (kShownHeight * factor) / ratio + "px";
    placeCursor();
  }

  // The cursor: the PC's underline on pixel lines 11 and 12 of its 8 x 14 cell.
  let cursorAt = null;

  function placeCursor() {
    if (!cursorAt) return;
    const width = parseFloat(canvas.style.width) / kWidth;
    const height = parseFloat(canvas.style.height) / kHeight;
    cursorMark.style.left = cursorAt.column * 8 * width + "px";
    cursorMark.style.width = 8 * width + "px";
    cursorMark.style.top = (cursorAt.row * 14 + 11) * height + "px";
    cursorMark.style.height = 2 * height + "px";
  }

  // It blinks by a timer of the page, a quarter of a second visible and one hidden, as in
  // the window: four small changes a second wake neither the game nor much of the browser.
  let cursorTimer = null;

  function cursor(column, row, rgb) {
    state.cursor = column < 0 ? null : { column, row };
    if (column < 0) {
      cursorAt = null;
      cursorMark.hidden = true;
      clearInterval(cursorTimer);
      cursorTimer = null;
      return;
    }
    if (cursorAt && cursorAt.column === column && cursorAt.row === row && cursorAt.rgb === rgb) return;
    cursorAt = { column, row, rgb };
    cursorMark.style.background = "#" + rgb.toString(16).padStart(6, "0");
    placeCursor();
    // Each wait's cursor starts in its visible half.
    cursorMark.hidden = false;
    cursorMark.style.opacity = "1";
    clearInterval(cursorTimer);
    cursorTimer = setInterval(() => {
      cursorMark.style.opacity = cursorMark.style.opacity === "0" ? "1" : "0";
    }, 250);
  }
  window.addEventListener("resize", fitCanvas);
  fitCanvas();

  // Keys: every key goes to the game, so none scrolls or leaves the page; only F11 (full
  // screen), F12 (the browser's tools) and the system's own Meta keys stay the browser's.
  // Alt+Enter toggles full screen, as in the window.
  const keys = [];
  let wakeUp = null;
  let wakeTimer = null;

  function wake() {
    if (!wakeUp) return;
    const resume = wakeUp;
    wakeUp = null;
    clearTimeout(wakeTimer);
    wakeTimer = null;
    resume();
  }

  // Full screen shows the monitor alone, on black, enlarged as far as it goes.
  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.getElementById("frame").requestFullscreen().catch(() => {});
  }
  document.addEventListener("fullscreenchange", fitCanvas);

  document.addEventListener("keydown", (event) => {
    if (controls.contains(event.target)) return;
    if (event.metaKey || event.key === "F11" || event.key === "F12") return;
    event.preventDefault();
    startSound();
    if (event.altKey && event.key === "Enter") {
      if (!event.repeat) toggleFullScreen();
      return;
    }
    keys.push({ key: event.key, code: event.code, ctrl: event.ctrlKey, alt: event.altKey });
    queueMicrotask(wake);
  });
  canvas.addEventListener("pointerdown", () => {
    startSound();
    canvas.focus();
  });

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
    if (state.titleShownMs === null) state.titleShownMs = performance.now();
  }

  // The game's folder: the browser's storage (IndexedDB) mounted where the program keeps
  // its files, read before the program starts and written after each file it writes.
  let freeBytes = -1;

  function estimateFreeBytes() {
    if (!navigator.storage || !navigator.storage.estimate) return Promise.resolve();
    return navigator.storage.estimate().then((estimate) => {
      freeBytes = Math.max(0, estimate.quota - estimate.usage);
    }, () => {});
  }

  function storeFolder(done) {
    FS.syncfs(false, (error) => {
      if (error) showStatus("notStored");
      listFiles();
      estimateFreeBytes().then(() => done && done());
    });
  }

  function mountFolder() {
    FS.mkdir(kFolder);
    FS.mount(FS.filesystems.IDBFS, {}, kFolder);
    Module.addRunDependency("folder");
    FS.syncfs(true, (error) => {
      if (error) showStatus("notRead");
      listFiles();
      estimateFreeBytes().then(() => Module.removeRunDependency("folder"));
    });
  }

  function gameFiles() {
    return FS.readdir(kFolder)
      .filter((name) => /\.(tvr|sps)$/i.test(name) && FS.isFile(FS.stat(kFolder + "/" + name).mode))
      .sort((a, b) => a.localeCompare(b));
  }

  function listFiles() {
    const chosen = fileList.value;
    fileList.replaceChildren(...gameFiles().map((name) => new Option(name, name, false, name === chosen)));
    download.disabled = fileList.options.length === 0;
  }

  // A note below the screen by the name of its words; its value (a file's name, the
  // program's error) takes the place of their "%s".
  function showStatus(name, value = "") {
    note = { name, value };
    status.textContent = (words[name] || "").replace("%s", () => value);
  }

  // A file from the computer: a world or a save whose name the game's prompt can take
  // (at most 8 characters before the extension); it replaces a file of the same name,
  // whatever its case, as the game matches names without regard to case.
  upload.addEventListener("change", async () => {
    const file = upload.files[0];
    upload.value = "";
    canvas.focus();
    if (!file) return;
    const match = /^([^./\\\x00-\x1f\x7f][^/\\\x00-\x1f\x7f]{0,7})\.(tvr|sps)$/i.exec(file.name);
    if (!match || match[1].endsWith(" ")) {
      showStatus("badName");
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    for (const name of gameFiles()) {
      if (name.toLowerCase() === file.name.toLowerCase()) FS.unlink(kFolder + "/" + name);
    }
    FS.writeFile(kFolder + "/" + file.name, bytes);
    storeFolder();
    showStatus("uploaded", file.name);
  });

  download.addEventListener("click", () => {
    const name = fileList.value;
    canvas.focus();
    if (!name) return;
    const bytes = FS.readFile(kFolder + "/" + name);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  });
  fileList.addEventListener("change", () => canvas.focus());

  window.Module = {
    arguments: addressArguments(),
    preRun: [mountFolder],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    page: {
      wait(timeoutMs, resume) {
        if (keys.length > 0) {
          resume();
          return;
        }
        wakeUp = resume;
        if (timeoutMs >= 0) wakeTimer = setTimeout(wake, timeoutMs);
      },
      takeKey: () => keys.shift(),
      draw,
      cursor,
      play,
      waiting(waiting, waits) {
        state.waiting = waiting;
        state.keyWaits = waits;
      },
      store: storeFolder,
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
      },
    },
  };
  canvas.focus();
})();
