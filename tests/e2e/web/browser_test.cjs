// browser_test.cjs: plays a short game of the browser edition in Debian's headless Chromium,
// typing keys as a player does: the start-up screens, menu choice 3, a world, the kings'
// names, one round of orders, a battle report and saving; then reloads the page and loads
// the save. At each stop the canvas must show, pixel for pixel, the picture of the headless
// run of the same keys, and the save must be the desktop's save byte for byte. Also: the
// page's size, the title picture's time, the tones reaching Web Audio, the two file controls,
// and the end of the program reaching the page.
// Usage: node browser_test.cjs PAGE_DIR TARVOS_BINARY SOURCE_DIR
// With TARVOS_MEASURE_CPU=1 it also prints the CPU the page uses while the game waits.
"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { PNG } = require("pngjs");
const puppeteer = require("puppeteer-core");

const [pageDir, tarvos, sourceDir] = process.argv.slice(2).map((arg) => path.resolve(arg));
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
// The game's options, in the address and on the headless run's command line alike; at the
// instant pace the war's own waits take no time.
const kOptions = { seed: "5", speed: "instant" };
const kOptionArgs = Object.entries(kOptions).flatMap(([name, value]) => ["--" + name, value]);
const kMaxCompressedBytes = 2 * 1024 * 1024;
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

// The page as a static web server would give it.
function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };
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
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The headless run of the keys in the folder; its final picture as RGB bytes.
function headlessPicture(folder, keys) {
  const dumps = makeFolder("dumps");
  fs.writeFileSync(path.join(folder, "keys"), keys, "latin1");
  try {
    execFileSync(tarvos, ["--headless", ...kOptionArgs, "--keys", "keys", "--dump-dir", dumps], {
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

function compressedSize(folder) {
  let total = 0;
  for (const name of fs.readdirSync(folder)) {
    total += zlib.gzipSync(fs.readFileSync(path.join(folder, name)), { level: 9 }).length;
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
  await new Promise((resolve) => setTimeout(resolve, 10000));
  const used = (await taskSeconds()) - before;
  const ticksAfter = processTicks(browser.process().pid);
  console.log("browser test: the page's main thread while the game waits for a key, over 10 s: " +
              (used * 10).toFixed(2) + " % of a core");
  for (const kind of Object.keys(ticksAfter).sort()) {
    const ticks = ticksAfter[kind] - (ticksBefore[kind] || 0);
    if (ticks > 0) console.log("browser test: Chromium's " + kind + " processes meanwhile: " + ticks / 10 + " % of a core");
  }
  await page.close();
}

async function main() {
  const bytes = compressedSize(pageDir);
  console.log("browser test: the page, compressed: " + (bytes / 1024).toFixed(0) + " KiB");
  check(bytes <= kMaxCompressedBytes, "the page is larger than 2 MB compressed");

  // The desktop's folder beside the browser's: the same worlds.
  const desktop = makeFolder("desktop");
  for (const world of fs.readdirSync(path.join(sourceDir, "worlds")).filter((name) => name.endsWith(".tvr"))) {
    fs.copyFileSync(path.join(sourceDir, "worlds", world), path.join(desktop, world));
  }
  const title = firstPicture(desktop);

  const server = await serve(pageDir);
  const address = "http://127.0.0.1:" + server.address().port + "/?" + new URLSearchParams(kOptions);
  const profile = makeFolder("profile");
  // Chromium refuses to run as root inside its sandbox.
  const args = process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [];
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 800 });
    page.on("pageerror", (error) => fail("the page threw: " + error.message));

    const opened = Date.now();
    await page.goto(address);
    await expectShown(page, title, "the title picture", 0, 5000);
    console.log("browser test: the title picture is shown " + (Date.now() - opened) + " ms after opening the page");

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

    // The file controls: a world from the computer comes into the game's folder (replacing
    // one of the same name in another case), and any file goes back out unchanged.
    const upload = path.join(makeFolder("upload"), "DUELL.TVR");
    fs.copyFileSync(path.join(sourceDir, "worlds", "first.tvr"), upload);
    await (await page.$("#upload")).uploadFile(upload);
    await page.waitForFunction(() => FS.readdir("/tarvos").includes("DUELL.TVR"));
    const names = await page.evaluate(() => FS.readdir("/tarvos").filter((name) => name !== "." && name !== ".."));
    check(!names.includes("duell.tvr"), "the uploaded DUELL.TVR did not replace duell.tvr: " + names);
    const downloads = makeFolder("downloads");
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await page.select("#files", "spiel.sps");
    await page.click("#download");
    const downloaded = path.join(downloads, "spiel.sps");
    for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await new Promise((resolve) => setTimeout(resolve, 50));
    check(fs.existsSync(downloaded) && fs.readFileSync(downloaded).equals(desktopSave), "the downloaded save differs");

    // The end of the program reaches the page, which says so.
    await page.reload();
    await typeKeys(page, giveUpKeys);
    await page.waitForFunction(() => window.tarvos.ended, { timeout: 30000 });
    const ended = await page.evaluate(() => window.tarvos.ended);
    check(ended.status === 0, "the program ended with " + JSON.stringify(ended));
    const said = await page.$eval("#status", (element) => element.textContent);
    check(said.includes("zu Ende"), "the page says at the end: " + said);

    if (process.env.TARVOS_MEASURE_CPU) {
      await page.close();
      await measureIdleCpu(browser, address);
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log("browser test: ok");
}

main().catch((error) => fail(error.stack || String(error)));
