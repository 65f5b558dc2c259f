// browser_test.cjs: plays a short game of the browser edition in Debian's headless Chromium,
// typing keys as a player does: the start-up screens, menu choice 3, a world, the kings'
// names, one round of orders, a battle report and saving; then reloads the page and loads
// the save. At each stop the canvas must show, pixel for pixel, the picture of the headless
// run of the same keys, and the save must be the desktop's save byte for byte. Also: the
// page's size, the title picture's time, the tones reaching Web Audio, the file controls and
// their checks of uploads, two tabs, a full storage, a phone played by touch, the war kept
// when a tab is closed, the page from a file, offline after one visit, the end of the program
// reaching the page, and the processor time of a waiting game. Online, through a
// tarvos-server of its own on 127.0.0.1: two pages play a short war against each other,
// the host's page reloaded in the middle and a third page watching, and a page plays
// against the headless desktop game, also with the server killed and started again mid-war.
// Usage: node browser_test.cjs PAGE_DIR TARVOS_BINARY SOURCE_DIR TARVOS_SERVER_BINARY
"use strict";

const { execFileSync, spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { PNG } = require("pngjs");
const puppeteer = require("puppeteer-core");

const [pageDir, tarvos, sourceDir, tarvosServer] = process.argv.slice(2).map((arg) => path.resolve(arg));
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
// The game's options, in the address and on the headless run's command line alike; at the
// instant pace the war's own waits take no time.
const kOptions = { seed: "5", speed: "instant" };
const kOptionArgs = Object.entries(kOptions).flatMap(([name, value]) => ["--" + name, value]);
const kMaxCompressedBytes = 1024 * 1024;
const kWidth = 640;
const kHeight = 350;

// The keys, as a terminal sends them (\r is Enter), in stretches after each of which the
// canvas is compared with the headless picture. duell.tvr: the dragons of both sides fly at
// each other and meet over the forest in step 4; every other army stands still.
const stand = "00000".repeat(7);
const standAfter = "00000".repeat(5);
const firstRun = [
  { keys: "", what: "the intro" },
  // The cursor blinks behind the "? " of the entry, on line 15, column 23.
  { keys: "xy", what: "the main menu", cursor: { column: 22, row: 14 } },
  // Line 9 tells the bytes free: the browser's storage quota there, the disk's here.
  { keys: "3\r", what: "the list of worlds", ignoreLine: 9 },
  { keys: "duell\r0\r", what: "the red king's name" },
  { keys: "Ro", what: "the red king's name half typed" },
  { keys: "t\rBlau\r", what: "the story" },
  { keys: "x", what: "the board" },
  { keys: "xn", what: "the red king's orders" },
  { keys: "x" + stand + "oo", what: "the red dragons' orders" },
  { keys: "oo0" + standAfter, what: "the blue king's orders" },
  { keys: "x" + stand + "wwww0" + standAfter, what: "the battle phase" },
  { keys: "x", what: "the magic of the first side" },
  { keys: "n\rn\r", what: "the battle report" },
  { keys: "x", what: "the save prompt" },
  { keys: "jspiel\r", what: "the game after saving" },
];
// A third run gives up in the first round, which ends the program at once.
const giveUpKeys = "xy3\rduell\r0\rRot\rBlau\rxx%j1\r";
const secondRun = [
  { keys: "xy4\rspiel\r", what: "the loaded game's summary", ignoreLine: 8 },
  { keys: "j", what: "the loaded game" },
];

function fail(message) {
  console.error("browser test: FAILED: " + message);
  process.exit(1);
}

function check(condition, message) {
  if (!condition) fail(message);
}

// Every folder of the test lies in one fresh folder, removed at the end.
const workFolder = fs.mkdtempSync(path.join(os.tmpdir(), "tarvos-browser-"));
process.on("exit", () => {
  if (process.env.KEEP_WORK) console.log("browser test: kept " + workFolder);
  else fs.rmSync(workFolder, { recursive: true, force: true });
});

function makeFolder(name) {
  return fs.mkdtempSync(path.join(workFolder, name + "-"));
}

// The page as a static web server would give it; stop() takes it off the network, open
// connections and all.
function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                  ".png": "image/png", ".webmanifest": "application/manifest+json" };
  const server = http.createServer((request, response) => {
    let file = path.join(root, path.normalize(decodeURIComponent(new URL(request.url, "http://page").pathname)));
    if (file.endsWith(path.sep)) file = path.join(file, "index.html");
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(data);
    });
  });
  const sockets = new Set();
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  server.stop = () => {
    server.close();
    for (const socket of sockets) socket.destroy();
  };
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The headless run of the keys in the folder; its final picture as RGB bytes.
function headlessPicture(folder, keys, extraArgs = []) {
  const dumps = makeFolder("dumps");
  fs.writeFileSync(path.join(folder, "keys"), keys, "latin1");
  try {
    execFileSync(tarvos, ["--headless", ...kOptionArgs, ...extraArgs, "--keys", "keys", "--dump-dir", dumps], {
      cwd: folder,
      stdio: "pipe",
    });
    fail("the headless run did not wait for more keys after: " + JSON.stringify(keys));
  } catch (error) {
    if (error.status !== 3) fail("the headless run ended with " + error.status + ": " + error.stderr);
  }
  const png = PNG.sync.read(fs.readFileSync(path.join(dumps, "final.png")));
  check(png.width === kWidth && png.height === kHeight, "the headless picture is " + png.width + " x " + png.height);
  const rgb = Buffer.alloc(kWidth * kHeight * 3);
  for (let i = 0; i < kWidth * kHeight; ++i) png.data.copy(rgb, i * 3, i * 4, i * 4 + 3);
  fs.rmSync(dumps, { recursive: true, force: true });
  return rgb;
}

function firstPicture(folder) {
  const dumps = makeFolder("title");
  fs.writeFileSync(path.join(folder, "keys"), "");
  try {
    execFileSync(tarvos, ["--headless", ...kOptionArgs, "--keys", "keys", "--dump-dir", dumps], { cwd: folder, stdio: "pipe" });
  } catch (error) {
    // ran out of keys at the intro, as it should
  }
  const png = PNG.sync.read(fs.readFileSync(path.join(dumps, "0001.png")));
  const rgb = Buffer.alloc(kWidth * kHeight * 3);
  for (let i = 0; i < kWidth * kHeight; ++i) png.data.copy(rgb, i * 3, i * 4, i * 4 + 3);
  fs.rmSync(dumps, { recursive: true, force: true });
  return rgb;
}

// The number of pixels in which the canvas differs from the picture, leaving out a line of
// text where one is given.
async function differingPixels(page, expected, ignoreLine) {
  return page.evaluate((base64, width, height, ignoreLine) => {
    const want = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const have = document.getElementById("screen").getContext("2d").getImageData(0, 0, width, height).data;
    let differing = 0;
    for (let i = 0; i < width * height; ++i) {
      if (Math.floor(Math.floor(i / width) / 14) + 1 === ignoreLine) continue;
      if (have[i * 4] !== want[i * 3] || have[i * 4 + 1] !== want[i * 3 + 1] || have[i * 4 + 2] !== want[i * 3 + 2]) {
        ++differing;
      }
    }
    return differing;
  }, expected.toString("base64"), kWidth, kHeight, ignoreLine || 0);
}

// Waits until the canvas shows the picture. Blinking cells change it twice a second (the
// cursor blinks above it), so it is looked at until it matches.
async function expectShown(page, expected, what, ignoreLine, timeoutMs = 15000) {
  const start = Date.now();
  let differing = 0;
  while (Date.now() - start < timeoutMs) {
    differing = await differingPixels(page, expected, ignoreLine);
    if (differing === 0) return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  fail(what + ": the canvas differs from the headless picture in " + differing + " pixels");
}

const kKeyNames = { "\r": "Enter", "\b": "Backspace" };

// Types each key when the game waits for one, never ahead, as the headless run does.
async function typeKeys(page, keys) {
  for (const key of keys) {
    const waits = await waitForKeyWait(page);
    await page.keyboard.press(kKeyNames[key] || key);
    await page.waitForFunction((before) => window.tarvos.keyWaits > before || !window.tarvos.waiting, { polling: 5 }, waits);
  }
}

async function waitForKeyWait(page) {
  await page.waitForFunction(() => window.tarvos && (window.tarvos.waiting || window.tarvos.ended), {
    polling: 5,
    timeout: 60000,
  });
  const state = await page.evaluate(() => window.tarvos);
  check(!state.ended, "the program ended: " + JSON.stringify(state.ended));
  return state.keyWaits;
}

async function play(page, stretches, folder, what) {
  let typed = "";
  for (const stretch of stretches) {
    typed += stretch.keys;
    const expected = headlessPicture(folder, typed);
    await typeKeys(page, stretch.keys);
    await waitForKeyWait(page);
    await expectShown(page, expected, what + ", " + stretch.what, stretch.ignoreLine);
    if (stretch.cursor) {
      const cursor = await page.evaluate(() => window.tarvos.cursor);
      check(JSON.stringify(cursor) === JSON.stringify(stretch.cursor),
            what + ", " + stretch.what + ": the cursor is at " + JSON.stringify(cursor));
    }
  }
}

// What a visitor downloads: the gzip copies scripts/web serves (the page's own files
// compressed where there is no copy).
function compressedSize(folder) {
  let total = 0;
  for (const name of fs.readdirSync(folder)) {
    if (name.endsWith(".gz") || name.endsWith(".br")) continue;
    const copy = path.join(folder, name + ".gz");
    total += fs.existsSync(copy) ? fs.statSync(copy).size
                                 : zlib.gzipSync(fs.readFileSync(path.join(folder, name)), { level: 9 }).length;
  }
  return total;
}

// The CPU ticks (1/100 s, as Linux counts them) so far of Chromium's processes by their kind (renderer, gpu-process,
// ...), from /proc: the browser's process and all below it.
function processTicks(browserPid) {
  const ticks = {};
  const visit = (pid) => {
    let stat;
    let commandLine;
    try {
      stat = fs.readFileSync("/proc/" + pid + "/stat", "utf8");
      commandLine = fs.readFileSync("/proc/" + pid + "/cmdline", "utf8");
    } catch (error) {
      return;  // ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    const kind = (/--type=([a-z-]+)/.exec(commandLine) || [null, "browser"])[1];
    ticks[kind] = (ticks[kind] || 0) + Number(fields[11]) + Number(fields[12]);
    let children = "";
    try {
      children = fs.readFileSync("/proc/" + pid + "/task/" + pid + "/children", "utf8");
    } catch (error) {
      return;
    }
    for (const child of children.trim().split(/\s+/).filter(Boolean)) visit(child);
  };
  visit(browserPid);
  return ticks;
}

// In a page of its own, whose canvas the test never reads back (reading makes Chromium keep
// a canvas in main memory and draw it there): the intro waits for a key with the cursor.
async function measureIdleCpu(browser, address) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 800 });
  await page.goto(address);
  await waitForKeyWait(page);
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const taskSeconds = async () =>
    (await session.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration").value;
  const before = await taskSeconds();
  const ticksBefore = processTicks(browser.process().pid);
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const percent = ((await taskSeconds()) - before) * 20;
  const ticksAfter = processTicks(browser.process().pid);
  console.log("browser test: the page's main thread while the game waits for a key, over 5 s: " +
              percent.toFixed(2) + " % of a core");
  for (const kind of Object.keys(ticksAfter).sort()) {
    const ticks = ticksAfter[kind] - (ticksBefore[kind] || 0);
    if (ticks > 0) console.log("browser test: Chromium's " + kind + " processes meanwhile: " + ticks / 5 + " % of a core");
  }
  check(percent < 1, "the page's main thread used " + percent.toFixed(2) + " % of a core while the game waited");
  await page.close();
}

async function newPage(browser, viewport = { width: 1024, height: 800 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("pageerror", (error) => fail("the page threw: " + error.message));
  return page;
}

async function folderNames(page) {
  return page.evaluate(() => FS.readdir("/tarvos").filter((name) => name !== "." && name !== ".."));
}

async function statusText(page) {
  return page.$eval("#status", (element) => element.textContent);
}

// Uploads a file and waits for the page's answer.
async function uploadFile(page, file) {
  const before = await statusText(page);
  await page.evaluate(() => {
    document.getElementById("status").textContent = "";
  });
  await (await page.$("#upload")).uploadFile(file);
  await page.waitForFunction(() => document.getElementById("status").textContent !== "", { timeout: 10000 });
  return { before, after: await statusText(page) };
}

// A damaged and an oversized world are refused and the shipped duell.tvr stays; a good
// world of the same name replaces it once the player agrees; the shipped worlds come back.
async function uploads(page) {
  const shipped = fs.readFileSync(path.join(sourceDir, "worlds", "duell.tvr"));
  const inFolder = () => page.evaluate(() => Array.from(FS.readFile("/tarvos/" +
    FS.readdir("/tarvos").find((name) => name.toLowerCase() === "duell.tvr"))));
  const folder = makeFolder("upload");
  const cut = path.join(folder, "DUELL.TVR");
  fs.writeFileSync(cut, shipped.subarray(0, shipped.length / 2));
  let said = (await uploadFile(page, cut)).after;
  check(said.includes("wurde nicht geladen"), "a cut-off world: the page says " + said);
  const large = path.join(makeFolder("large"), "DUELL.TVR");
  fs.writeFileSync(large, Buffer.alloc(300 * 1024, "0\r\n"));
  said = (await uploadFile(page, large)).after;
  check(said.includes("64 KB"), "a world of 300 KB: the page says " + said);
  check(Buffer.from(await inFolder()).equals(shipped), "a refused upload changed the shipped duell.tvr");

  const good = path.join(makeFolder("good"), "DUELL.TVR");
  fs.copyFileSync(path.join(sourceDir, "worlds", "first.tvr"), good);
  let asked = "";
  const agree = async (dialog) => {
    asked = dialog.message();
    await dialog.accept();
  };
  page.on("dialog", agree);
  said = (await uploadFile(page, good)).after;
  check(asked.includes("Ersetzen"), "replacing duell.tvr asked: " + asked);
  const names = await folderNames(page);
  check(names.includes("DUELL.TVR") && !names.includes("duell.tvr"), "the uploaded DUELL.TVR did not replace duell.tvr: " + names);
  await page.click("#restore");
  await page.waitForFunction(() => FS.readdir("/tarvos").includes("duell.tvr"));
  page.off("dialog", agree);
  check(Buffer.from(await inFolder()).equals(shipped), "the shipped duell.tvr was not restored");
}

// Two tabs: the second says the game is open in the first and takes it over when asked;
// each saves a war of its own and, loaded anew, the folder has both.
async function twoTabs(browser, address) {
  const saveAs = (name) => "xy3\rduell\r0\rRot\rBlau\rxxj" + name + "\r";
  const first = await newPage(browser);
  await first.goto(address);
  await typeKeys(first, saveAs("eins"));
  await waitForKeyWait(first);
  const second = await newPage(browser);
  await second.goto(address);
  await second.waitForSelector("#notice:not([hidden])");
  const said = await second.$eval("#notice-text", (element) => element.textContent);
  check(said.includes("anderen Tab"), "the second tab says: " + said);
  await second.click("#take-over");
  await typeKeys(second, saveAs("zwei"));
  await waitForKeyWait(second);
  const firstSays = await first.$eval("#notice-text", (element) => element.textContent);
  check(firstSays.includes("anderen Tab"), "the first tab says after the take-over: " + firstSays);
  await first.close();
  await second.reload();
  await waitForKeyWait(second);
  const names = await folderNames(second);
  check(names.includes("eins.sps") && names.includes("zwei.sps"), "after two tabs saved, the folder holds " + names);
  return second;
}

// With the storage full, a save ends in the game's message, nothing is left in the folder,
// and the war goes on.
async function fullStorage(page, origin) {
  const session = await page.createCDPSession();
  await session.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
  await page.reload();
  await typeKeys(page, "xy3\rduell\r0\rRot\rBlau\rxxjvoll\r");
  await waitForKeyWait(page);
  const names = await folderNames(page);
  check(!names.some((name) => name.startsWith("voll") || name.startsWith(".")), "a save into the full storage left " + names);
  const refusals = await page.evaluate(() => window.tarvos.stores.filter((store) => store.answer !== "done"));
  check(refusals.length === 1 && refusals[0].name === "voll.sps" && refusals[0].answer === "full",
        "the stores into the full storage: " + JSON.stringify(refusals));
  // The message waits for a key; then the save is offered again, and the war goes on.
  const waits = await page.evaluate(() => window.tarvos.keyWaits);
  await typeKeys(page, "xn");
  await waitForKeyWait(page);
  check((await page.evaluate(() => window.tarvos.keyWaits)) === waits + 2, "the war did not go on after the full storage");
  await session.send("Storage.overrideQuotaForOrigin", { origin });
}

// A phone held upright, played with the finger: the picture fills the width, and the keys
// under it and the phone's own keyboard bring the war against the computer to its first
// order, as the headless run of the same keys shows it.
async function phone(browser, address, desktop) {
  const page = await newPage(browser, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(address + "&computer=blue");
  await waitForKeyWait(page);
  const scale = await page.evaluate(() => window.tarvos.scale);
  check(scale.width === 390 * 3, "on the phone the picture is " + JSON.stringify(scale));
  const tap = async (key) => {
    const waits = await waitForKeyWait(page);
    const button = await page.$('#keypad button[data-key="' + key + '"]');
    const box = await button.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction((before) => window.tarvos.keyWaits > before, { polling: 5 }, waits);
  };
  const typeOnPhone = async (text) => {
    const button = await page.$('#keypad button[data-key="typing"]');
    const box = await button.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    for (const letter of text) {
      const waits = await waitForKeyWait(page);
      await page.keyboard.sendCharacter(letter);
      await page.waitForFunction((before) => window.tarvos.keyWaits > before, { polling: 5 }, waits);
    }
  };
  for (const key of ["Enter", "Enter", "3", "Enter"]) await tap(key);
  await typeOnPhone("duell");
  for (const key of ["Enter", "0", "Enter"]) await tap(key);
  await typeOnPhone("Rot");
  for (const key of ["Enter", "Enter", "Enter", "n"]) await tap(key);
  await waitForKeyWait(page);
  const folder = makeFolder("phone");
  for (const world of fs.readdirSync(desktop).filter((name) => name.endsWith(".tvr"))) {
    fs.copyFileSync(path.join(desktop, world), path.join(folder, world));
  }
  const expected = headlessPicture(folder, "\r\r3\rduell\r0\rRot\r\r\rn", ["--computer", "blue"]);
  await expectShown(page, expected, "the phone, the red king's first order");
  return page;
}

// A tab closed in the middle of a war leaves it in autosave.sps, and the next start says so.
async function closedMidWar(browser, address) {
  const page = await newPage(browser);
  await page.goto(address);
  await typeKeys(page, "xy3\rduell\r0\rRot\rBlau\rxxn");
  await waitForKeyWait(page);
  await page.close({ runBeforeUnload: true });
  const next = await newPage(browser);
  await next.goto(address);
  await waitForKeyWait(next);
  check((await folderNames(next)).includes("autosave.sps"), "a tab closed mid-war left no autosave.sps");
  const said = await statusText(next);
  check(said.includes("autosave.sps"), "the start after the closed tab says: " + said);
  return next;
}

// ?record=1 keeps the keys of the war as the desktop's recording file; uploaded into the
// game's folder, ?replay= shows it up to its last screen, as the headless run of its keys.
async function recordAndReplay(browser, address, desktop) {
  const page = await newPage(browser);
  await page.goto(address + "&record=1");
  const keys = "xy3\rduell\r0\rRot\rBlau\r";
  await typeKeys(page, keys);
  await waitForKeyWait(page);
  const recorded = await page.evaluate(() => window.tarvos.recording());
  // Enter is written as CR LF, as on the desktop.
  check(recorded === "#tarvos-recording --seed 5\n" + keys.replaceAll("\r", "\r\n"),
        "the recording is " + JSON.stringify(recorded));
  const file = path.join(makeFolder("recording"), "aufnahme.txt");
  fs.writeFileSync(file, recorded, "latin1");
  const said = (await uploadFile(page, file)).after;
  check(said.includes("ist im Spielordner"), "uploading the recording: the page says " + said);
  await page.goto(address + "&replay=aufnahme.txt");
  await expectShown(page, headlessPicture(desktop, keys), "the replayed recording");
  await page.close();
}

// Online wars. The world duell.tvr with seed 7: the host takes red and, after the story and
// the board, gives up at the first save prompt; the guest (blue) gives his orders first, 13
// armies standing still, and then hears that red gives up. Each king's keys, typed at his
// key waits; the host's in two stretches, before and after the guest has come.
const kOnlineSeed = "7";
const kHostChoosesWar = "duell\r0\rr";
const kHostPlays = "Anna\r  %j";
const kGuestPlays = "Bert\r    " + "0".repeat(65);

// A war of three rounds: each king stands still in rounds 1 and 2, each magician declines
// the spell; the host gives up at the save prompt of round 3.
const kStill = "  " + "0".repeat(65) + "n\r";
const kHostPlaysLonger = "Anna\r  " + kStill + kStill + "%j ";
const kGuestPlaysLonger = "Bert\r  " + kStill + kStill + "  " + "0".repeat(65) + " ";

// The programs the test started that still run are killed when it ends, however it ends.
const running = new Set();
process.on("exit", () => {
  for (const child of running) child.kill("SIGKILL");
});
function killedAtTheEnd(child) {
  running.add(child);
  child.on("exit", () => running.delete(child));
}

// The test's own relay server on 127.0.0.1, by default on a free port with its store in a
// fresh folder; started again on the port and store of one that was killed, as after a crash.
function startServer(again = null) {
  const store = again ? again.store : path.join(makeFolder("server"), "wars.sqlite");
  const listen = again ? again.url.replace("ws://", "") : "127.0.0.1:0";
  const server = spawn(tarvosServer, ["--listen", listen, "--store", store], { stdio: ["ignore", "ignore", "pipe"] });
  server.store = store;
  killedAtTheEnd(server);
  return new Promise((resolve, reject) => {
    let said = "";
    const timer = setTimeout(() => reject(new Error("tarvos-server did not start: " + said)), 10000);
    server.stderr.on("data", (chunk) => {
      said += chunk;
      const listening = /listening on 127\.0\.0\.1:(\d+)/.exec(said);
      if (!listening) return;
      clearTimeout(timer);
      server.url = "ws://127.0.0.1:" + listening[1];
      resolve(server);
    });
  });
}

// The headless desktop game with these keys and arguments in a folder of its own with the
// worlds: resolves with its status, its stderr and its dumps' folder once it ends; `stderr`
// calls back with each piece of its stderr meanwhile.
function desktopGame(keys, args, stderr = () => {}) {
  const folder = makeFolder("desktop-online");
  for (const world of ["duell.tvr", "first.tvr"]) fs.copyFileSync(path.join(sourceDir, "worlds", world), path.join(folder, world));
  fs.writeFileSync(path.join(folder, "keys"), keys, "latin1");
  const dumps = path.join(folder, "dumps");
  fs.mkdirSync(dumps);
  const game = spawn(tarvos, ["--headless", "--speed", "instant", "--keys", "keys", "--dump-dir", dumps, ...args],
                     { cwd: folder, stdio: ["ignore", "ignore", "pipe"] });
  killedAtTheEnd(game);
  let said = "";
  game.stderr.on("data", (chunk) => {
    said += chunk;
    stderr(said);
  });
  return new Promise((resolve) => {
    const timer = setTimeout(() => game.kill("SIGKILL"), 60000);
    game.on("exit", (status) => {
      clearTimeout(timer);
      resolve({ status, stderr: said, dumps });
    });
  });
}

function pictureOf(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  const rgb = Buffer.alloc(kWidth * kHeight * 3);
  for (let i = 0; i < kWidth * kHeight; ++i) png.data.copy(rgb, i * 3, i * 4, i * 4 + 3);
  return rgb;
}

// The war of two desktop games of the same keys, and of a third who watches it: the last
// screen of each, as the pages must show it too.
async function desktopWar(serverUrl, hostPlays = kHostPlays, guestPlays = kGuestPlays) {
  let invited = null;
  const codes = new Promise((resolve) => {
    invited = resolve;
  });
  const host = desktopGame(kHostChoosesWar + hostPlays, ["--seed", kOnlineSeed, "--online", serverUrl], (said) => {
    const invitation = /^invitation: (\S+)$/m.exec(said);
    const watch = /^watch: (\S+)$/m.exec(said);
    if (invitation && watch) invited({ invitation: invitation[1], watch: watch[1] });
  });
  const { invitation, watch } = await codes;
  const guest = desktopGame(guestPlays, ["--online", serverUrl + "/" + invitation]);
  // A watcher needs no keys.
  const watcher = desktopGame("", ["--online", serverUrl + "/" + watch]);
  const ends = await Promise.all([host, guest, watcher]);
  check(ends.every((end) => end.status === 0),
        "the desktop's online war ended with " + ends.map((end) => end.status + ": " + end.stderr).join(", "));
  const [hostEnd, guestEnd, watcherEnd] = ends.map((end) => pictureOf(path.join(end.dumps, "final.png")));
  return { host: hostEnd, guest: guestEnd, watcher: watcherEnd };
}

// A page of the online war in a browser context of its own, as on another machine: its own
// storage, and no other tab holding the game.
async function onlinePage(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 800 });
  page.on("pageerror", (error) => fail("an online page threw: " + error.message));
  await page.goto(address);
  return page;
}

async function programEnd(page, what) {
  await page.waitForFunction(() => window.tarvos.ended, { timeout: 60000 });
  const ended = await page.evaluate(() => window.tarvos.ended);
  check(ended.status === 0, what + " ended with " + JSON.stringify(ended));
}

// The host's page: the page's own "create" control starts the war; the codes come to the
// page; reloaded after his name, the page comes back to its seat with the war's address
// and the seat's secret of the browser's storage, and plays on.
async function hostPage(browser, origin, server) {
  const page = await onlinePage(browser, origin + "/?speed=instant&seed=" + kOnlineSeed);
  await page.$eval("#online-server", (field, url) => {
    field.value = url;
  }, server.url);
  await Promise.all([page.waitForNavigation(), page.click("#online-create")]);
  check(new URL(page.url()).searchParams.get("online") === server.url, "create led to " + page.url());
  await typeKeys(page, kHostChoosesWar);
  await page.waitForFunction(() => window.tarvos.online, { timeout: 20000 });
  const online = await page.evaluate(() => window.tarvos.online);
  check(/^[2-9a-km-z]{12}$/.test(online.invitation) && /^[2-9a-km-z]{12}$/.test(online.watchCode),
        "the page's codes: " + JSON.stringify(online));
  const codes = await page.$eval("#online-codes", (element) => (element.hidden ? "" : element.textContent));
  check(codes.includes(online.invitation) && codes.includes(online.watchCode), "the page shows the codes as: " + codes);
  check(new URL(page.url()).searchParams.get("online") === server.url + "/" + online.invitation,
        "the war is not in the host's address: " + page.url());
  return { page, invitation: online.invitation, watchCode: online.watchCode };
}

// Polls the server's store until the query gives "1": a turn is in, acknowledged.
async function untilStored(store, query, what) {
  for (let tries = 0; tries < 200; ++tries) {
    if (execFileSync("sqlite3", [store, query], { encoding: "utf8" }).trim() === "1") return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  fail(what + " never reached the server's store");
}

// The server killed with kill -9 in the middle of a war of a page (the host) against the
// desktop (the guest), and started again on its store: the page says that the server is
// gone and that it tries again, keeps its seat's secret, and both come back by themselves
// and finish the war with the screens of the same war between two desktops.
async function serverKilledUnderThePage(browser, origin, firstServer) {
  const expected = await desktopWar(firstServer.url, kHostPlaysLonger, kGuestPlaysLonger);
  let server = firstServer;
  const against = await hostPage(browser, origin, server);
  const page = against.page;
  const desktopGuest = desktopGame(kGuestPlaysLonger, ["--online", server.url + "/" + against.invitation]);
  // The page up to its orders of round 2, while the desktop's are in and it waits for his.
  const ordersOfRound2 = kHostPlaysLonger.indexOf(kStill, kHostPlaysLonger.indexOf(kStill) + 1) + 2;
  await typeKeys(page, kHostPlaysLonger.slice(0, ordersOfRound2));
  await untilStored(server.store, "SELECT count(*) FROM turns WHERE side = 2 AND kind = 1 AND round = 2 AND war = " +
                    "(SELECT id FROM wars WHERE invitation = '" + against.invitation + "')", "the desktop's orders of round 2");
  server.kill("SIGKILL");
  await new Promise((resolve) => server.on("exit", resolve));
  // His orders typed, the page waits for the server.
  await typeKeys(page, "0".repeat(65));
  await page.waitForFunction(() => window.tarvos.serverGone, { timeout: 10000 });
  const said = await statusText(page);
  check(said.includes("Keine Verbindung zum Server") && said.includes("neuer Versuch"),
        "without the server the page says: " + said);
  const seats = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/online/tarvos-online.seats")));
  check(seats.includes(against.invitation), "without the server the page lost its seat: " + JSON.stringify(seats));
  server = await startServer(server);
  await page.waitForFunction(() => !window.tarvos.serverGone, { timeout: 10000 });
  await typeKeys(page, kHostPlaysLonger.slice(ordersOfRound2 + 65));
  await programEnd(page, "the page whose server was killed");
  await expectShown(page, expected.host, "the page at the end of the war whose server was killed");
  const desktopEnd = await desktopGuest;
  check(desktopEnd.status === 0, "the desktop whose server was killed ended with " + desktopEnd.status + ": " + desktopEnd.stderr);
  check(pictureOf(path.join(desktopEnd.dumps, "final.png")).equals(expected.guest),
        "the desktop's last screen after the server was killed is not that of the war between two desktops");
  await page.browserContext().close();
  return server;
}

async function onlineWars(browser, origin) {
  let server = await startServer();
  try {
    // No server there: the page says why.
    const nowhere = await onlinePage(browser, origin + "/?online=ws://127.0.0.1:1");
    await nowhere.waitForFunction(() => window.tarvos.ended, { timeout: 20000 });
    const refused = await nowhere.evaluate(() => window.tarvos.ended);
    check(refused.status === 1 && /reach the server/.test(refused.message), "no server: " + JSON.stringify(refused));
    await nowhere.browserContext().close();

    const expected = await desktopWar(server.url);

    // Two pages: the guest joins with the page's own "join" control; a third page watches
    // with the watch code in its address.
    const host = await hostPage(browser, origin, server);
    const watcher = await onlinePage(browser, origin + "/?speed=instant&online=" + server.url + "/" + host.watchCode);
    const guest = await onlinePage(browser, origin + "/?speed=instant");
    await guest.$eval("#online-server", (field, url) => {
      field.value = url;
    }, server.url);
    await guest.$eval("#online-code", (field, code) => {
      field.value = code.toUpperCase();
    }, host.invitation);
    await Promise.all([guest.waitForNavigation(), guest.click("#online-join")]);
    const guestTyping = typeKeys(guest, kGuestPlays);
    await typeKeys(host.page, kHostPlays.slice(0, 5));
    // His name has gone to the server (the page has no word of the server's receipt).
    await waitForKeyWait(host.page);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await host.page.reload();
    await typeKeys(host.page, kHostPlays.slice(5));
    await guestTyping;
    await programEnd(host.page, "the host's page");
    await programEnd(guest, "the guest's page");
    await expectShown(host.page, expected.host, "the host's page at the end of the online war");
    await expectShown(guest, expected.guest, "the guest's page at the end of the online war");
    await programEnd(watcher, "the watcher's page");
    await expectShown(watcher, expected.watcher, "the watcher's page at the end of the online war");
    await watcher.browserContext().close();
    await host.page.browserContext().close();
    await guest.browserContext().close();

    // A page against the desktop: the page hosts, the headless desktop game joins.
    const against = await hostPage(browser, origin, server);
    const desktopGuest = desktopGame(kGuestPlays, ["--online", server.url + "/" + against.invitation]);
    await typeKeys(against.page, kHostPlays);
    await programEnd(against.page, "the page against the desktop");
    await expectShown(against.page, expected.host, "the page at the end of the war against the desktop");
    const desktopEnd = await desktopGuest;
    check(desktopEnd.status === 0, "the desktop against the page ended with " + desktopEnd.status + ": " + desktopEnd.stderr);
    check(pictureOf(path.join(desktopEnd.dumps, "final.png")).equals(expected.guest),
          "the desktop's last screen against the page is not that of the war between two desktops");
    // After the war "Neues Spiel" starts a game at this keyboard, the war over left behind.
    await Promise.all([against.page.waitForNavigation(), against.page.click("#new-game")]);
    check(!new URL(against.page.url()).searchParams.has("online"), "the new game after the war is " + against.page.url());
    await waitForKeyWait(against.page);
    await against.page.browserContext().close();

    server = await serverKilledUnderThePage(browser, origin, server);
  } finally {
    server.kill("SIGKILL");
  }
}

async function main() {
  const bytes = compressedSize(pageDir);
  console.log("browser test: the page, compressed: " + (bytes / 1024).toFixed(0) + " KiB");
  check(bytes <= kMaxCompressedBytes, "the page is larger than 1 MB compressed");

  // The desktop's folder beside the browser's: the same worlds.
  const desktop = makeFolder("desktop");
  for (const world of fs.readdirSync(path.join(sourceDir, "worlds")).filter((name) => name.endsWith(".tvr"))) {
    fs.copyFileSync(path.join(sourceDir, "worlds", world), path.join(desktop, world));
  }
  const title = firstPicture(desktop);

  const server = await serve(pageDir);
  const origin = "http://127.0.0.1:" + server.address().port;
  const address = origin + "/?" + new URLSearchParams(kOptions);
  const profile = makeFolder("profile");
  // Chromium refuses to run as root inside its sandbox.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  try {
    // Opened from a file, the page says that it needs a web server.
    const fromFile = await newPage(browser);
    await fromFile.goto("file://" + path.join(pageDir, "index.html"));
    await fromFile.waitForSelector("#notice:not([hidden])");
    const fileSays = await fromFile.$eval("#notice-text", (element) => element.textContent);
    check(fileSays.includes("Web-Server"), "the page opened from a file says: " + fileSays);
    await fromFile.close();

    // The title picture within a second of opening the page; a machine busy with other work
    // gets a second try, which the browser makes with the page's files in its cache.
    const page = await newPage(browser);
    const titleTimes = [];
    for (let attempt = 0; attempt < 2 && !(titleTimes.at(-1) < 1000); ++attempt) {
      if (attempt === 0) await page.goto(address);
      else await page.reload();
      await expectShown(page, title, "the title picture", 0, 5000);
      titleTimes.push(await page.evaluate(() => window.tarvos.titleShownMs));
    }
    console.log("browser test: the title picture is shown " + titleTimes.map((ms) => ms.toFixed(0)).join(" ms, then ") +
                " ms after opening the page");
    check(titleTimes.at(-1) < 1000, "the title picture took " + titleTimes.at(-1).toFixed(0) + " ms");

    await play(page, firstRun, desktop, "first run");
    const desktopSave = fs.readFileSync(path.join(desktop, "spiel.sps"));
    const browserSave = Buffer.from(await page.evaluate(() => Array.from(FS.readFile("/tarvos/spiel.sps"))));
    check(browserSave.equals(desktopSave), "the browser's save differs from the desktop's");
    // The tones after the first key (the battle's tune among them) went to Web Audio.
    const soundSeconds = await page.evaluate(() => window.tarvos.soundSeconds);
    check(soundSeconds > 1, "Web Audio played " + soundSeconds + " s of sound");

    // The save outlives the page.
    await page.reload();
    await play(page, secondRun, desktop, "after reloading");

    await uploads(page);
    // Any file goes back out unchanged.
    const downloads = makeFolder("downloads");
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.select("#files", "spiel.sps");
    await page.click("#download");
    const downloaded = path.join(downloads, "spiel.sps");
    for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    check(fs.existsSync(downloaded) && fs.readFileSync(downloaded).equals(desktopSave), "the downloaded save differs");

    // F6 moves the focus to the file controls and back to the game.
    await page.focus("#shown");
    await page.keyboard.press("F6");
    check(await page.evaluate(() => document.getElementById("controls").contains(document.activeElement)),
          "F6 did not reach the file controls");
    await page.keyboard.press("F6");
    check(await page.evaluate(() => document.activeElement.id === "shown"), "F6 did not go back to the game");

    // The end of the program reaches the page, which offers a new game.
    await page.reload();
    await typeKeys(page, giveUpKeys);
    await page.waitForFunction(() => window.tarvos.ended, { timeout: 30000 });
    const ended = await page.evaluate(() => window.tarvos.ended);
    check(ended.status === 0, "the program ended with " + JSON.stringify(ended));
    const said = await statusText(page);
    check(said.includes("zu Ende"), "the page says at the end: " + said);
    await page.click("#new-game");
    await waitForKeyWait(page);
    check(!(await page.evaluate(() => window.tarvos.ended)), "the new game did not start");
    await page.close();

    await recordAndReplay(browser, address, desktop);
    const second = await twoTabs(browser, address);
    await fullStorage(second, origin);
    await second.close();
    await (await phone(browser, address, desktop)).close();
    await measureIdleCpu(browser, address);
    await onlineWars(browser, origin);
    const afterClose = await closedMidWar(browser, address);

    // Without the network, the page plays as it did after the first visit.
    await afterClose.evaluate(() => navigator.serviceWorker.ready);
    server.stop();
    await afterClose.reload();
    await expectShown(afterClose, title, "the title picture offline", 0, 10000);
    await afterClose.close();
  } finally {
    await browser.close();
    server.stop();
  }
  console.log("browser test: ok");
}

main().catch((error) => fail(error.stack || String(error)));
