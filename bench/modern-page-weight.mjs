// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes a screen loads for each viewer page of a modern gallery, cold:
// the page, its style sheet and script, the picture the browser picks from
// the page's srcset and the next picture it fetches ahead. Chromium picks
// and fetches, as a visitor's browser would; each distinct address a page
// asks for counts once, at its file's size.
//   node modern-page-weight.mjs GALLERY_FOLDER [phone|desktop|desktop2x]...

import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '..', 'tests', 'web', 'browser', 'package.json'));
const {chromium} = require('playwright-core');

const Screens = {
  phone: {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
  desktop: {width: 1920, height: 1080, deviceScaleFactor: 1, hasTouch: false, isMobile: false},
  desktop2x: {width: 1920, height: 1080, deviceScaleFactor: 2, hasTouch: false, isMobile: false},
};

async function pageWeight(context, file) {
  const page = await context.newPage();
  const files = new Set();
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.protocol === 'file:') files.add(decodeURIComponent(url.pathname));
  });
  await page.goto(pathToFileURL(file).href, {waitUntil: 'load'});
  // The next picture is asked for by the script once the page has run.
  await page.waitForLoadState('networkidle');
  await page.close();
  let bytes = 0;
  for (const name of files) bytes += fs.existsSync(name) ? fs.statSync(name).size : 0;
  return {bytes, files: [...files]};
}

async function main() {
  const [folder, ...names] = process.argv.slice(2);
  if (!folder) throw new Error('usage: modern-page-weight.mjs GALLERY_FOLDER [SCREEN]...');
  const viewer = path.join(folder, 'view');
  const pages = fs.readdirSync(viewer)
                    .filter((name) => /^picture_\d+\.html$/.test(name))
                    .sort((a, b) => parseInt(a.slice(8)) - parseInt(b.slice(8)));
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking'],
  });
  try {
    for (const name of names.length ? names : ['phone', 'desktop']) {
      const screen = Screens[name];
      const context = await browser.newContext({
        viewport: {width: screen.width, height: screen.height},
        deviceScaleFactor: screen.deviceScaleFactor,
        hasTouch: screen.hasTouch,
        isMobile: screen.isMobile,
      });
      // Every page is weighed on its own, with nothing in the cache.
      await context.route('**/*', (route) => route.continue());
      let sum = 0, max = 0, heaviest = '';
      for (const page of pages) {
        const {bytes} = await pageWeight(context, path.join(viewer, page));
        sum += bytes;
        if (bytes > max) [max, heaviest] = [bytes, page];
      }
      await context.close();
      const kb = (bytes) => (bytes / 1000).toFixed(0);
      console.log(`${name} ${screen.width}x${screen.height} at ${screen.deviceScaleFactor}x: ` +
                  `${pages.length} viewer pages, average ${kb(sum / pages.length)} KB, ` +
                  `at most ${kb(max)} KB (${heaviest})`);
    }
  } finally {
    await browser.close();
  }
}

await main();
