// Playing the page through its hook (window.limbfall, see web/index.html): shared by the browser
// test and the page's frame-time benchmark. `tap(page, x, y)` is how a press is made (a touch on
// a phone, a mouse click on a desktop).
"use strict";

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const middle = (r) => ({ x: r.x + r.w / 2, y: r.y + r.h / 2 });
const touchTap = (page, x, y) => page.touchscreen.tap(x, y);
const mouseTap = (page, x, y) => page.mouse.click(x, y);

// Polls the game's state until `fn(state)` holds; the state, or null after `seconds`.
async function waitState(page, fn, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const s = await page.evaluate(() => (window.limbfall && window.limbfall.state ? window.limbfall.state() : null));
    if (s && fn(s)) return s;
    if (Date.now() > end) return null;
    await sleep(100);
  }
}

// The page rectangle of the game's active widget `name`, or null after `seconds`.
async function widget(page, name, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const r = await page.evaluate((n) => window.limbfall.widget(n), name);
    if (r) return r;
    if (Date.now() > end) return null;
    await sleep(100);
  }
}

async function tapWidget(page, name, tap = touchTap, seconds = 10) {
  const r = await widget(page, name, seconds);
  if (!r) return false;
  const m = middle(r);
  await tap(page, m.x, m.y);
  return true;
}

// Loads the page, waits for it and presses "Tap to start"; the game's state once its menu is up.
async function startGame(page, url, tap = touchTap) {
  await page.goto(url);
  await page.waitForFunction(() => window.limbfall && window.limbfall.ready, null, { timeout: 180000 });
  const b = await page.locator("#tap").boundingBox();
  await tap(page, b.x + b.width / 2, b.y + b.height / 2);
  return waitState(page, (s) => s.state === "Menu", 60);
}

// From the menu into a level's fight: closes what the menu shows first (the daily reward is
// collected), presses play, declines the free weapon, touches through the countdown. The game's
// state once the fight is on, or null.
async function enterFight(page, tap = touchTap) {
  await sleep(1500);  // the menu's pop-ups arrive
  if (await widget(page, "BtnCollectReward", 5)) {
    await tapWidget(page, "BtnCollectReward", tap);
    await waitState(page, (x) => x.coins > 0, 10);
    await sleep(1000);
  }
  for (const close of ["BtnCardClose", "BtnClose"]) if (await widget(page, close, 1)) await tapWidget(page, close, tap);
  await sleep(500);
  if (!(await tapWidget(page, "BtnPlay", tap))) return null;
  if (!(await waitState(page, (x) => x.state === "PreGame", 20))) return null;
  await sleep(800);
  if (await widget(page, "BtnFreeWeaponNoThanks", 2)) await tapWidget(page, "BtnFreeWeaponNoThanks", tap);
  else if (await widget(page, "BtnGo", 2)) await tapWidget(page, "BtnGo", tap);
  await sleep(500);
  const size = page.viewportSize();
  await tap(page, size.width / 2, size.height * 0.4);  // the countdown waits for a touch
  return waitState(page, (x) => x.state === "Fight", 30);
}

module.exports = { sleep, middle, touchTap, mouseTap, waitState, widget, tapWidget, startGame, enterFight };
