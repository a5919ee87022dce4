// The web build's page in headless Chromium: its frame against the native
// game's, a level won by touch and the next one started from the win panel,
// progress and the sound switch kept across reloads, the game pausing with
// the page, vibration, the message without WebGL 2, and no console errors.
//   node tests/web/browser_test.mjs      (after scripts/web.sh; RICOCHET_NATIVE
//                                         names the native game, default build/release)
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import {
  launchBrowser, openGame, repoRoot, savedFile, serveSite, sleep, tap, canvasPoint, waitForLog,
} from "./harness.mjs";

const nativeGame = process.env.RICOCHET_NATIVE || join(repoRoot, "build/release/app/ricochet");
const prefsFile = "/save/preferences.json";
// Where the interface's buttons are at 540 x 960, as fractions of the canvas
// from the top left (the click paths of content/README.md).
const buttons = {
  next: [0.5, 0.81],          // Main/UI/Win/Btn/Btn
  settings: [0.0926, 0.052],  // Main/UI/Setting
  sound: [0.083, 0.1635],     // Main/UI/Setting/Music
};

let server;
let browser;
const pages = [];

// Counts the game's frames (window.gameFrames) and, when the page asks for
// frame `window.captureFrame`, keeps that frame's pixels (window.capturedFrame)
// and stops the game there. Vibration calls are recorded in window.vibrations.
function instrumentPage() {
  window.gameFrames = 0;
  window.vibrations = [];
  navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      // The game's script assigns the page's Module to itself again.
      if (value === module) return;
      module = value;
      const pre = value.preMainLoop;
      const post = value.postMainLoop;
      value.preMainLoop = () => (window.capturedFrame ? false : pre && pre());
      value.postMainLoop = () => {
        if (post) post();
        window.gameFrames += 1;
        if (window.gameFrames === window.captureFrame) {
          window.capturedFrame = document.getElementById("canvas").toDataURL("image/png");
        }
      };
    },
  });
}

async function gamePage(query = "", options = {}) {
  const page = await openGame(browser, server.url + query, { ...options, beforeLoad: instrumentPage });
  pages.push(page);
  return page;
}

before(async () => {
  server = await serveSite();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Decodes two PNG data URLs in the browser and compares them pixel by pixel.
async function compareImages(first, second) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b) => {
      const pixels = async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const [x, y] = [await pixels(a), await pixels(b)];
      if (x.width !== y.width || x.height !== y.height) {
        return { sizes: [`${x.width}x${x.height}`, `${y.width}x${y.height}`] };
      }
      let total = 0;
      let differing = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; c += 1) worst = Math.max(worst, Math.abs(x.data[i + c] - y.data[i + c]));
        total += worst;
        if (worst > 32) differing += 1;
      }
      const count = x.width * x.height;
      return { sizes: null, meanDifference: total / count, differingShare: differing / count };
    }, first, second);
  } finally {
    await page.close();
  }
}

test("a frame of the page matches the native game's frame of the same moment", async () => {
  const frame = 45;  // the bot's first aim, 0.75 s into level 1
  const work = mkdtempSync(join(tmpdir(), "ricochet-frame-"));
  try {
    const native = spawnSync(nativeGame, ["--autoplay", "--level", "1", "--seconds", String(frame / 60),
      "--screen", "540x960", "--prefs", join(work, "prefs.json"), "--screenshot", join(work, "native.png")],
    { env: { ...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy" }, encoding: "utf8" });
    assert.equal(native.status, 0, native.stderr);
    const nativeFrame = "data:image/png;base64," + readFileSync(join(work, "native.png")).toString("base64");

    const page = await gamePage("?level=1&autoplay", { touch: false });
    await page.evaluate((n) => { window.captureFrame = n; }, frame);
    await page.waitForFunction(() => window.capturedFrame, { timeout: 20000 });
    const webFrame = await page.evaluate(() => window.capturedFrame);
    await page.close();

    const difference = await compareImages(webFrame, nativeFrame);
    console.log(`# frame ${frame}: mean difference ${difference.meanDifference?.toFixed(2)}, ` +
                `${(100 * difference.differingShare).toFixed(2)}% of pixels off by more than 32`);
    assert.equal(difference.sizes, null, `frame sizes differ: ${difference.sizes}`);
    // Two software rasterisers (SwiftShader, llvmpipe) differ on a few edge
    // pixels (0.2 mean, 0.03% of pixels here); a frame a quarter of a second
    // off moves some 1.3%, a missing pass, wrong colours or text far more.
    assert.ok(difference.meanDifference < 0.8, `mean difference ${difference.meanDifference.toFixed(2)}`);
    assert.ok(difference.differingShare < 0.003, `${(100 * difference.differingShare).toFixed(2)}% pixels differ`);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test("a touch drag wins level 1, the win panel starts level 2 and a reload keeps it", async () => {
  const page = await gamePage();
  await waitForLog(page, "Progression_Start:Level1");
  // The walkthrough's throw: press at (270, 300) from the bottom left, drag, let go.
  const start = await canvasPoint(page, 0.5, 1 - 300 / 960);
  await page.touchscreen.touchStart(start.x, start.y);
  for (let step = 1; step <= 3; step += 1) {
    await sleep(60);
    await page.touchscreen.touchMove(start.x, start.y + step);
  }
  await sleep(120);
  await page.touchscreen.touchEnd();
  await sleep(5000);  // the win panel shows 3 s after the pass
  const seen = page.log.length;
  await tap(page, ...buttons.next);
  await waitForLog(page, "Progression_Complete:Level1", { after: seen });
  await waitForLog(page, "Progression_Start:Level2", { after: seen });
  await page.evaluate(() => window.Module.saveFolderIdle());
  assert.match(await savedFile(page, prefsFile), /"LevelNumber": 2/);

  const reloaded = page.log.length;
  await page.reload();
  await waitForLog(page, "Progression_Start:", { after: reloaded });
  assert.ok(page.log.slice(reloaded).some((line) => line.includes("Progression_Start:Level2")),
            page.log.slice(reloaded).join(" | "));
});

test("the sound switch turned off stays off after a reload", async () => {
  const page = await gamePage();
  await waitForLog(page, "Progression_Start:");
  const toggleSound = async () => {
    await tap(page, ...buttons.settings);
    await sleep(700);
    await tap(page, ...buttons.sound);
    await sleep(300);
    await page.evaluate(() => window.Module.saveFolderIdle());
  };
  await toggleSound();
  assert.match(await savedFile(page, prefsFile), /"SoundOn": 0/);
  assert.ok((await page.evaluate(() => window.vibrations)).length > 0, "the settings button did not vibrate");

  const reloaded = page.log.length;
  await page.reload();
  await waitForLog(page, "Progression_Start:", { after: reloaded });
  assert.match(await savedFile(page, prefsFile), /"SoundOn": 0/);
  // Had the game not read the switch back as off, this press would turn it off.
  await toggleSound();
  assert.match(await savedFile(page, prefsFile), /"SoundOn": 1/);
});

test("the game and its sound pause while the page is hidden", async () => {
  const page = await gamePage();
  await waitForLog(page, "Progression_Start:");
  await tap(page, 0.5, 0.5);  // the first touch lets the page's sound start
  await sleep(300);
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (value ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const soundState = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state ?? "none");

  let seen = page.log.length;
  await setHidden(true);
  await waitForLog(page, "page hidden: game and sound paused", { after: seen });
  const framesWhenHidden = await page.evaluate(() => window.gameFrames);
  await sleep(500);
  assert.ok(await page.evaluate(() => window.gameFrames) <= framesWhenHidden + 1, "frames ran while hidden");
  assert.equal(await soundState(), "suspended");

  seen = page.log.length;
  await setHidden(false);
  await waitForLog(page, "page shown: game and sound resumed", { after: seen });
  await sleep(500);
  assert.ok(await page.evaluate(() => window.gameFrames) > framesWhenHidden + 5, "frames did not resume");
  assert.equal(await soundState(), "running");
});

test("without WebGL 2 the page says so and loads nothing", async () => {
  const page = await browser.newPage();
  const requests = [];
  page.on("request", (request) => requests.push(request.url()));
  await page.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return type === "webgl2" ? null : getContext.call(this, type, ...rest);
    };
  });
  await page.goto(server.url);
  assert.match(await page.$eval("#status", (node) => node.textContent), /needs WebGL 2/);
  assert.ok(!requests.some((url) => url.endsWith(".wasm") || url.endsWith(".data")), requests.join(" "));
  await page.close();
});

test("no page logged a console error", () => {
  assert.deepEqual(pages.flatMap((page) => page.errors), []);
});
