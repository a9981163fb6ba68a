// SPDX-License-Identifier: GPL-3.0-or-later
// Walks a modern gallery (kind 2) in Chromium at a phone's and a desktop's
// size: no sideways scrolling, tiles that grow with the screen, every
// thumbnail (the one with the pixels its tile needs) and picture loads, a
// large picture shown on the phone through its display copy, keys and swipes
// go through every picture and back to the index, the slideshow plays and
// pauses, nothing reaches the network, html-validate finds nothing and
// axe-core reports no violation, in light and dark.

import {HtmlValidate} from 'html-validate';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

export const Viewports = [
  {name: 'phone', width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true},
  {
    name: 'desktop',
    width: 1920,
    height: 1080,
    deviceScaleFactor: 1,
    hasTouch: false,
    isMobile: false
  },
];
const SlideMilliseconds = 4000;

function pageFiles(folder) {
  const index = fs.readdirSync(folder).filter((name) => /^index\d+\.html$/.test(name));
  const viewer = fs.readdirSync(path.join(folder, 'view')).map((name) => path.join('view', name));
  return [...index, ...viewer].sort();
}

export async function validatePages(folder, check) {
  const validator = new HtmlValidate({extends: ['html-validate:recommended']});
  const files = pageFiles(folder);
  for (const file of files) {
    const report = await validator.validateFile(path.join(folder, file));
    for (const result of report.results)
      for (const message of result.messages)
        check(
            false,
            `html-validate ${file}:${message.line}:${message.column}: ${message.message} (${
                message.ruleId})`);
  }
  return files.length;
}

// Resolves once no request of the page is left in flight, so that leaving a
// page does not cut off its lazy thumbnails halfway.
function trackRequests(page) {
  const pending = new Set();
  let waiters = [];
  const settle = (request) => {
    pending.delete(request);
    if (pending.size > 0) return;
    for (const resolve of waiters) resolve();
    waiters = [];
  };
  page.on('request', (request) => pending.add(request));
  page.on('requestfinished', settle);
  page.on('requestfailed', settle);
  return () => pending.size === 0 ? Promise.resolve() :
                                    new Promise((resolve) => waiters.push(resolve));
}

// Leaves the page for file once its requests are done.
async function open(page, file) {
  await page.quiet();
  await page.goto(pathToFileURL(file).href);
}

function viewerName(page) {
  return decodeURIComponent(new URL(page.url()).pathname).split('/').pop();
}

async function noSidewaysScrolling(page, what, check) {
  const sizes = await page.evaluate(() => ({
                                      scroll: document.documentElement.scrollWidth,
                                      client: document.documentElement.clientWidth,
                                    }));
  check(
      sizes.scroll <= sizes.client,
      `${what}: scrolls sideways (${sizes.scroll} px in ${sizes.client} px)`);
}

// Lazy thumbnails load once near the screen: each is brought into view.
async function loadEveryPicture(page) {
  const count = await page.locator('img').count();
  for (let i = 0; i < count; ++i) await page.locator('img').nth(i).scrollIntoViewIfNeeded();
  await page.waitForFunction(() => [...document.images].every((img) => img.complete));
  return page.$$eval(
      'img', (images) => images.map((img) => ({
                                      src: decodeURIComponent(img.currentSrc || img.src),
                                      ok: img.complete && img.naturalWidth > 0,
                                      shown: img.getBoundingClientRect().width,
                                      lazy: img.loading === 'lazy',
                                      sized: img.getAttribute('width') !== null &&
                                          img.getAttribute('height') !== null,
                                    })));
}

async function checkAccessibility(page, what, check) {
  for (const colorScheme of ['light', 'dark']) {
    await page.emulateMedia({colorScheme});
    if (!(await page.evaluate(() => typeof window.axe !== 'undefined')))
      await page.addScriptTag({content: axeSource});
    // Without the preload axe reads the style sheets from the page itself
    // instead of fetching them again, which file:// refuses.
    const violations = await page.evaluate(
        async () => (await window.axe.run(document, {preload: false}))
                        .violations.map((v) => `${v.id} (${v.nodes.length}): ${v.help}`));
    for (const violation of violations) check(false, `axe ${what} ${colorScheme}: ${violation}`);
  }
  await page.emulateMedia({colorScheme: 'light'});
}

async function checkIndexPages(page, folder, pictures, viewport, check) {
  const pageCount = Math.ceil(pictures.length / 70);
  for (let p = 1; p <= pageCount; ++p) {
    const what = `${viewport.name} index${p}.html`;
    await open(page, path.join(folder, `index${p}.html`));
    await noSidewaysScrolling(page, what, check);
    const images = await loadEveryPicture(page);
    const expected = Math.min(70, pictures.length - (p - 1) * 70);
    check(images.length === expected, `${what}: ${images.length} thumbnails for ${expected}`);
    // A tile takes a tenth of the screen, within 6.5rem and 13rem, and
    // more where the columns leave room.
    const tile = Math.min(Math.max(0.1 * viewport.width, 104), 208);
    for (const image of images) {
      check(image.ok, `${what}: thumbnail not loaded: ${image.src}`);
      check(image.shown >= tile - 1, `${what}: ${image.src} is ${image.shown} px wide, not ${tile}`);
      // Both screens have more pixels in a tile than the 100-pixel thumbnail.
      check(image.src.includes('/th2x_'), `${what}: ${image.src} is not the 2x thumbnail`);
      check(image.lazy && image.sized, `${what}: ${image.src} is not lazy with a size`);
    }
    await noSidewaysScrolling(page, what, check);
    if (p === 1 || p === pageCount) await checkAccessibility(page, what, check);
  }
}

async function expectPicture(page, index, what, check) {
  check(
      viewerName(page) === `picture_${index}.html`,
      `${what}: at ${page.url()}, not picture_${index}`);
  const picture = await page.evaluate(() => {
    const img = document.querySelector('main img');
    const box = img.getBoundingClientRect();
    return {
      ok: img.complete && img.naturalWidth > 0,
      right: box.right,
      width: innerWidth,
      src: decodeURIComponent(img.currentSrc),
      display: img.srcset.split(',')[0].trim().split(' ')[0],
    };
  });
  check(picture.ok, `${what}: picture not loaded on ${page.url()}`);
  check(picture.right <= picture.width, `${what}: the picture is wider than the screen`);
  // A phone never needs more than the display copy of a large picture.
  if (picture.display && what.startsWith('phone'))
    check(
        picture.src.endsWith(decodeURIComponent(picture.display).replace('../', '/')),
        `${what}: the phone shows ${picture.src}, not the display copy`);
  return picture;
}

async function press(page, key) {
  await page.quiet();
  await Promise.all([page.waitForNavigation(), page.keyboard.press(key)]);
}

// From the first thumbnail with Enter, → through every picture, ← once, Esc
// back to the index page that holds the last picture.
async function walkWithKeys(page, folder, pictures, viewport, check) {
  const what = `${viewport.name} keys`;
  await open(page, path.join(folder, 'index1.html'));
  await page.locator('.grid a').first().focus();
  await press(page, 'Enter');
  let displayed = (await expectPicture(page, 0, what, check)).display ? 1 : 0;
  await noSidewaysScrolling(page, `${what} picture_0.html`, check);
  for (let i = 1; i < pictures.length; ++i) {
    await press(page, 'ArrowRight');
    if ((await expectPicture(page, i, what, check)).display) ++displayed;
  }
  const displayCopies =
      fs.readdirSync(path.join(folder, 'images')).filter((name) => name.startsWith('display_'));
  check(
      displayed === displayCopies.length,
      `${what}: ${displayed} viewer pages show one of the ${displayCopies.length} display copies`);
  const last = pictures.length - 1;
  await page.keyboard.press('ArrowRight');  // nothing after the last picture
  check(viewerName(page) === `picture_${last}.html`, `${what}: → on the last picture left it`);
  if (last > 0) {
    await press(page, 'ArrowLeft');
    await expectPicture(page, last - 1, what, check);
    await press(page, 'ArrowRight');
  }
  await noSidewaysScrolling(page, `${what} picture_${last}.html`, check);
  await checkAccessibility(page, `${viewport.name} picture_${last}.html`, check);
  await press(page, 'Escape');
  const url = new URL(page.url());
  const indexPage = `index${Math.floor(last / 70) + 1}.html`;
  check(
      url.pathname.endsWith(`/${indexPage}`) && url.hash === `#p${last}`,
      `${what}: Esc led to ${page.url()}, not ${indexPage}#p${last}`);
  const shown = await page.evaluate((id) => {
    const box = document.getElementById(id)?.getBoundingClientRect();
    return box !== undefined && box.top >= 0 && box.bottom <= innerHeight;
  }, `p${last}`);
  check(shown, `${what}: the last picture's thumbnail is not on the screen after Esc`);
}

// A finger drawn from right to left turns to the next picture, and back.
async function swipe(page, fromX, toX) {
  await page.quiet();
  const cdp = await page.context().newCDPSession(page);
  const y = 300;
  await Promise.all([
    page.waitForNavigation(),
    (async () => {
      await cdp.send(
          'Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: fromX, y}]});
      await cdp.send(
          'Input.dispatchTouchEvent',
          {type: 'touchMove', touchPoints: [{x: (fromX + toX) / 2, y}]});
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x: toX, y}]});
      await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    })(),
  ]);
  await cdp.detach();
}

async function walkWithSwipes(page, folder, pictures, check) {
  if (pictures.length < 2) return;
  await open(page, path.join(folder, 'view', 'picture_0.html'));
  await swipe(page, 300, 60);
  await expectPicture(page, 1, 'swipe left', check);
  await swipe(page, 60, 300);
  await expectPicture(page, 0, 'swipe right', check);
}

// The index's slideshow link starts it; the page clock stands in for waiting.
async function playSlideshow(page, folder, pictures, check) {
  await page.clock.install();
  await page.goto(pathToFileURL(path.join(folder, 'index1.html')).href);
  const start = page.locator('a[href="view/picture_0.html#play"]');
  if (!check((await start.count()) === 1, 'index1.html has no slideshow link')) return;
  await Promise.all([page.waitForNavigation(), start.click()]);
  const button = page.locator('button.play');
  check(await button.isVisible(), 'the slideshow has no pause button');
  check((await button.getAttribute('aria-pressed')) === 'true', 'the slideshow does not play');
  const next = Math.min(1, pictures.length - 1);
  if (next > 0) {
    await Promise.all([page.waitForNavigation(), page.clock.runFor(SlideMilliseconds)]);
    check(page.url().endsWith(`picture_${next}.html#play`), `the slideshow went to ${page.url()}`);
  }
  await button.click();
  check((await button.getAttribute('aria-pressed')) === 'false', 'pause did not pause');
  const paused = page.url();
  await page.clock.runFor(3 * SlideMilliseconds);
  check(
      page.url() === paused.replace('#play', ''), `the paused slideshow moved on to ${page.url()}`);
  await button.click();
  check((await button.getAttribute('aria-pressed')) === 'true', 'play did not play again');
}

export async function walkModernGallery(browser, folder, pictures, options, check) {
  for (const viewport of Viewports) {
    const context = await browser.newContext({
      viewport: {width: viewport.width, height: viewport.height},
      deviceScaleFactor: viewport.deviceScaleFactor,
      hasTouch: viewport.hasTouch,
      isMobile: viewport.isMobile,
    });
    const page = await context.newPage();
    page.quiet = trackRequests(page);
    page.on(
        'request',
        (request) => check(
            request.url().startsWith('file:'),
            `${viewport.name}: a request left the gallery: ${request.url()}`));
    page.on(
        'requestfailed',
        (request) => check(
            false,
            `request failed: ${request.url()} (${request.failure()?.errorText}) on ${page.url()}`));
    page.on(
        'pageerror', (error) => check(false, `script error on ${page.url()}: ${error.message}`));
    try {
      await checkIndexPages(page, folder, pictures, viewport, check);
      if (options.screenshots) {
        await open(page, path.join(folder, 'index1.html'));
        await loadEveryPicture(page);
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.screenshot(
            {path: path.join(options.screenshots, `modern-index1-${viewport.name}.png`)});
        await page.emulateMedia({colorScheme: 'dark'});
        await page.screenshot(
            {path: path.join(options.screenshots, `modern-index1-${viewport.name}-dark.png`)});
        await page.emulateMedia({colorScheme: 'light'});
        await open(page, path.join(folder, 'view', 'picture_1.html'));
        await page.waitForFunction(() => document.querySelector('main img').complete);
        await page.screenshot(
            {path: path.join(options.screenshots, `modern-picture_1-${viewport.name}.png`)});
      }
      await walkWithKeys(page, folder, pictures, viewport, check);
      if (viewport.hasTouch) await walkWithSwipes(page, folder, pictures, check);
      await page.quiet();
    } finally {
      await context.close();
    }
  }
  const context = await browser.newContext();
  try {
    await playSlideshow(await context.newPage(), folder, pictures, check);
  } finally {
    await context.close();
  }
}
