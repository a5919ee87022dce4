// What the browser tests share: the page served on 127.0.0.1, headless
// Chromium driven by puppeteer-core, the game's log read from the console,
// and taps on the canvas by fractions of its size.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

export const repoRoot = new URL("../..", import.meta.url).pathname;
export const siteDir = process.env.RICOCHET_WEB_SITE || join(repoRoot, "build/web/site");

// Serves the site as `scripts/web.sh serve` does; resolves with its address.
export function serveSite() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", siteDir, "0"],
                         { stdio: ["ignore", "pipe", "pipe"] });
    let heard = "";
    server.stdout.on("data", (chunk) => {
      heard += chunk;
      const port = /port (\d+)/.exec(heard);
      if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, close: () => server.kill() });
    });
    server.stderr.resume();
    server.on("exit", (code) => reject(new Error(`the web server stopped (${code}): ${heard}`)));
  });
}

// Headless Chromium on a software GPU, with a profile of its own so that
// IndexedDB lasts across reloads and is gone afterwards.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "ricochet-chromium-"));
  const args = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio"];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: "new",
    userDataDir: profile,
    args,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the game with everything its console says kept in `log`
// (the game's lines) and `errors` (console errors and uncaught exceptions).
// `beforeLoad` runs in the page before any of its own scripts, on every load.
export async function openGame(browser, url,
                               { width = 540, height = 960, scale = 1, touch = true, beforeLoad = null } = {}) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
  page.log = [];
  page.errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.errors.push(message.text());
    else page.log.push(message.text());
  });
  page.on("pageerror", (error) => page.errors.push(String(error)));
  await page.goto(url);
  await waitForFirstFrame(page);
  return page;
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.firstFrameAt !== undefined, { timeout: 30000 });
}

// Waits for a console line containing `text`, seen after `after` lines.
export async function waitForLog(page, text, { after = 0, timeout = 20000 } = {}) {
  const start = Date.now();
  for (;;) {
    const index = page.log.findIndex((line, i) => i >= after && line.includes(text));
    if (index >= 0) return index;
    if (Date.now() - start > timeout) {
      throw new Error(`no log line with "${text}" in ${timeout} ms; the log: ${page.log.slice(after).join(" | ")}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page point at fractions (0..1 from the top left) of the canvas.
export async function canvasPoint(page, fx, fy) {
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

export async function tap(page, fx, fy) {
  const point = await canvasPoint(page, fx, fy);
  await page.touchscreen.touchStart(point.x, point.y);
  await sleep(80);
  await page.touchscreen.touchEnd();
}

// The bytes the game last saved at `path` in the page's IndexedDB save
// folder, as text; null when there is no such file.
export function savedFile(page, path) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/save");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get(file);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    };
  }), path);
}
