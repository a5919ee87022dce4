// The page as a phone shows it (390 x 844 CSS pixels at device pixel ratio 3)
// in headless Chromium: a screenshot while aiming and one of the win panel,
// with the load and frame times seen.
//   node tests/web/phone_shots.mjs [OUTDIR]   (default build/web/shots)
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { canvasPoint, launchBrowser, openGame, repoRoot, serveSite, sleep, waitForLog } from "./harness.mjs";

const outDir = process.argv[2] || join(repoRoot, "build/web/shots");
mkdirSync(outDir, { recursive: true });

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// The time each game frame takes (preMainLoop to postMainLoop), in ms.
function timeFrames() {
  window.frameMilliseconds = [];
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
      let started = 0;
      value.preMainLoop = () => { started = performance.now(); return pre && pre(); };
      value.postMainLoop = () => {
        window.frameMilliseconds.push(performance.now() - started);
        if (post) post();
      };
    },
  });
}

const server = await serveSite();
const browser = await launchBrowser();
try {
  const firstFrames = [];
  for (let load = 0; load < 5; load += 1) {
    const page = await openGame(browser, server.url, { width: 390, height: 844, scale: 3 });
    firstFrames.push(await page.evaluate(() => window.firstFrameAt));
    await page.close();
  }

  const page = await openGame(browser, server.url, { width: 390, height: 844, scale: 3, beforeLoad: timeFrames });
  await waitForLog(page, "Progression_Start:");
  await sleep(1000);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  const start = await canvasPoint(page, 0.5, 1 - 300 / 960);
  await page.touchscreen.touchStart(start.x, start.y);
  for (let step = 1; step <= 10; step += 1) {
    await sleep(40);
    await page.touchscreen.touchMove(start.x - 4 * step, start.y + 3 * step);
  }
  await sleep(300);
  await page.screenshot({ path: join(outDir, "phone-aiming.png") });
  for (let step = 9; step >= 0; step -= 1) {
    await sleep(30);
    await page.touchscreen.touchMove(start.x - 4 * step, start.y + 3 * step);
  }
  await page.touchscreen.touchEnd();
  const frames = await page.evaluate(() => {
    const seconds = 2;
    return new Promise((resolve) => {
      let count = 0;
      const began = performance.now();
      const tick = () => {
        count += 1;
        if (performance.now() - began < seconds * 1000) requestAnimationFrame(tick);
        else resolve(count / seconds);
      };
      requestAnimationFrame(tick);
    });
  });
  // The win panel shows 3 s of game time after the pass; a software GPU's
  // slow frames stretch that.
  await sleep(9000);
  await page.screenshot({ path: join(outDir, "phone-win.png") });
  const frameTimes = await page.evaluate(() => window.frameMilliseconds.slice(30));
  console.log(`canvas ${size[0]} x ${size[1]} pixels`);
  console.log(`first frame after ${firstFrames.map((t) => t.toFixed(0)).join(", ")} ms (median ${median(firstFrames).toFixed(0)})`);
  console.log(`game frame median ${median(frameTimes).toFixed(2)} ms over ${frameTimes.length} frames; ` +
              `${frames.toFixed(0)} animation frames a second`);
  console.log(`console errors: ${page.errors.length ? page.errors.join(" | ") : "none"}`);
  console.log(`screenshots: ${join(outDir, "phone-aiming.png")} ${join(outDir, "phone-win.png")}`);
} finally {
  await browser.close();
  server.close();
}
