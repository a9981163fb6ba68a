// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a web gallery with kivra-cli and walks it in headless Chromium, as a
// visitor would: every picture and thumbnail must load, the thumbnail, the
// slideshow button and the slideshow's next and last buttons must lead to
// pages that load, every local link must point at a file, and the ZIP must
// be a sound archive of the gallery's pictures. Then the same pictures as a
// modern gallery (see modern_gallery_walk.mjs).
//
// node gallery_browser_test.mjs --cli PATH [--chromium PATH] [--screenshots DIR]
//      [--keep] [FILES AND FOLDERS...]   (default: the fixture pictures)

import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {chromium} from 'playwright-core';

import {validatePages, walkModernGallery} from './modern_gallery_walk.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

function parseArgs(argv) {
  const options = {chromium: '/usr/bin/chromium', inputs: [], keep: false};
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--cli')
      options.cli = argv[++i];
    else if (arg === '--chromium')
      options.chromium = argv[++i];
    else if (arg === '--screenshots')
      options.screenshots = argv[++i];
    else if (arg === '--keep')
      options.keep = true;
    else
      options.inputs.push(arg);
  }
  if (!options.cli) throw new Error('--cli PATH is needed');
  if (options.inputs.length === 0)
    options.inputs = [path.join(here, 'fixtures', 'lake'), path.join(here, 'fixtures', 'hills')];
  return options;
}

// In the order met; a broken link shown twice (picture and caption) counts once.
const problems = new Set();
function check(condition, text) {
  if (!condition) problems.add(text);
  return condition;
}

function runCli(options, args, config) {
  const result = spawnSync(options.cli, args, {
    env: {...process.env, XDG_CONFIG_HOME: config},
    encoding: 'utf8',
  });
  if (result.status !== 0)
    throw new Error(
        `kivra-cli ${args[0]} failed (${result.status}):\n${result.stdout}${result.stderr}`);
  return result.stdout;
}

// The built-in web profile, with the gallery kind given.
function makeGallery(options, work, kind) {
  const name = kind === 0 ? 'gallery' : `gallery-kind${kind}`;
  const config = path.join(work, `config-${name}`);
  const folder = path.join(work, name);
  runCli(options, ['profiles', 'gallery'], config);
  const file = path.join(config, 'kivra', 'web_profiles.xml');
  const profiles = fs.readFileSync(file, 'utf8');
  fs.writeFileSync(
      file, profiles.replace('<GalleryKind value="0" />', `<GalleryKind value="${kind}" />`));
  runCli(options, ['gallery', '-o', folder, ...options.inputs], config);
  return folder;
}

function galleryPictures(folder) {
  return fs.readdirSync(path.join(folder, 'images'))
      .filter((name) => !/^(th_|th2x_|display_)/.test(name))
      .sort();
}

// The archive at zipLink holds every gallery picture and tests sound.
function checkZip(folder, zipLink, galleryImages) {
  const archive = path.join(folder, decodeURIComponent(zipLink));
  const test = spawnSync('unzip', ['-tqq', archive], {encoding: 'utf8'});
  check(test.status === 0, `unzip -t ${archive}: ${test.stdout}${test.stderr}`);
  const list = spawnSync('unzip', ['-Z1', archive], {encoding: 'utf8'});
  const names = list.stdout.split('\n').filter(Boolean).sort();
  check(
      JSON.stringify(names) === JSON.stringify([...galleryImages].sort()),
      `the ZIP holds ${names.join(', ')} for ${galleryImages.join(', ')}`);
}

// Every picture of the page is loaded and not broken.
async function checkPictures(page, what) {
  const pictures = await page.$$eval(
      'img',
      (images) => images.map(
          (img) => ({src: img.currentSrc || img.src, ok: img.complete && img.naturalWidth > 0})));
  for (const picture of pictures) check(picture.ok, `${what}: picture not loaded: ${picture.src}`);
  return pictures;
}

// Every link into the gallery names a file that exists.
async function checkLinks(page, what) {
  const links = await page.$$eval('a[href]', (anchors) => anchors.map((a) => a.href));
  for (const link of links) {
    if (!link.startsWith('file:')) continue;
    const file = fileURLToPath(new URL(link));
    check(fs.existsSync(file), `${what}: link to a missing file: ${link}`);
  }
  return links;
}

async function checkPage(page, what) {
  await page.waitForLoadState('load');
  const pictures = await checkPictures(page, what);
  await checkLinks(page, what);
  return pictures;
}

// Follows the link around the button whose picture file name holds `picture`.
async function clickButton(page, picture, what) {
  const button = page.locator(`a:has(img[src*="${picture}"])`).first();
  if (!check((await button.count()) === 1, `${what}: no button with ${picture}`)) return false;
  return follow(page, button, `${what}: ${picture}`);
}

// Clicks and waits for the page it leads to; a page that cannot be opened is a problem.
async function follow(page, link, what) {
  try {
    await Promise.all([page.waitForNavigation(), link.click()]);
    return true;
  } catch (error) {
    problems.add(`${what} leads nowhere: ${error.message.split('\n')[0]}`);
    return false;
  }
}

function slideName(page) {
  return decodeURIComponent(new URL(page.url()).pathname).split('/').slice(-2).join('/');
}

async function walkGallery(context, folder, options) {
  const galleryImages = galleryPictures(folder);
  const page = await context.newPage();
  page.on(
      'requestfailed',
      (request) =>
          problems.add(`request failed: ${request.url()} (${request.failure()?.errorText})`));
  page.on('pageerror', (error) => problems.add(`script error on ${page.url()}: ${error.message}`));

  const index = pathToFileURL(path.join(folder, 'index1.html')).href;
  await page.goto(index);
  const pictures = await checkPage(page, 'index1.html');
  const thumbnails = pictures.filter((p) => /\/th_[^/]*$/.test(decodeURIComponent(p.src)));
  const onFirstPage = Math.min(galleryImages.length, 70);
  check(
      thumbnails.length === onFirstPage,
      `index1.html shows ${thumbnails.length} thumbnails for ${onFirstPage} pictures`);
  if (options.screenshots)
    await page.screenshot({path: path.join(options.screenshots, 'index1.png'), fullPage: true});
  const zipButton = page.locator('a:has(img[src*="zipfile"])');
  const zipLink =
      (await zipButton.count()) > 0 ? await zipButton.first().getAttribute('href') : null;

  // A thumbnail leads to its picture.
  if (await follow(page, page.locator('a:has(img[src*="th_"])').first(), 'the first thumbnail')) {
    const shown = await page.evaluate(
        () => document.images.length === 1 && document.images[0].complete &&
            document.images[0].naturalWidth > 0);
    check(shown, `the first thumbnail leads to no picture: ${page.url()}`);
    await page.goBack();
  }

  // The slideshow: first slide, next, last, and back to the index.
  const last = galleryImages.length - 1;
  if (await clickButton(page, 'slideshow', 'index1.html')) {
    check(slideName(page) === 'slidepages/slide_0.html', `slideshow button led to ${page.url()}`);
    await checkPage(page, 'slide_0.html');
    if (options.screenshots)
      await page.screenshot({path: path.join(options.screenshots, 'slide_0.png'), fullPage: true});
    if (last > 0 && (await clickButton(page, 'next_page', 'slide_0.html'))) {
      check(slideName(page) === 'slidepages/slide_1.html', `next button led to ${page.url()}`);
      await checkPage(page, 'slide_1.html');
      if (await clickButton(page, 'last_page', 'slide_1.html')) {
        check(
            slideName(page) === `slidepages/slide_${last}.html`,
            `last button led to ${page.url()}`);
        await checkPage(page, `slide_${last}.html`);
        check(
            (await page.locator('img[src*="next_page"]').count()) === 0,
            'the last slide has a next button');
      }
    }
    if (await clickButton(page, 'top_page', 'slideshow')) {
      check(page.url() === index, `top button led to ${page.url()}`);
    }
  }

  // The ZIP button's archive holds every gallery picture and tests sound.
  if (check(zipLink, 'index1.html has no ZIP button')) checkZip(folder, zipLink, galleryImages);
  return galleryImages.length;
}

async function walkModern(browser, work, options) {
  const folder = makeGallery(options, work, 2);
  const pictures = galleryPictures(folder);
  check(pictures.length > 0, 'the modern gallery has no pictures');
  const pages = await validatePages(folder, check);
  await walkModernGallery(browser, folder, pictures, options, check);
  const zipLink = fs.readFileSync(path.join(folder, 'index1.html'), 'utf8')
                      .match(/<a href="([^"]*\.zip)"[^>]* download>/);
  if (check(zipLink, 'the modern index1.html has no ZIP link'))
    checkZip(folder, zipLink[1], pictures);
  return {pictures: pictures.length, pages};
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'kivra-browser-'));
  if (options.screenshots) fs.mkdirSync(options.screenshots, {recursive: true});
  let browser;
  try {
    const folder = makeGallery(options, work, 0);
    // A fresh profile each run, and nothing that reaches out to the network.
    browser = await chromium.launch({
      executablePath: options.chromium,
      headless: true,
      args: [
        '--headless',
        '--no-sandbox',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    });
    const context = await browser.newContext({viewport: {width: 1000, height: 700}});
    const count = await walkGallery(context, folder, options);
    await context.close();
    if (problems.size === 0) console.log(`gallery of ${count} pictures: nothing broken`);
    const modern = await walkModern(browser, work, options);
    if (problems.size === 0)
      console.log(
          `modern gallery of ${modern.pictures} pictures, ${modern.pages} pages: nothing broken`);
  } catch (error) {
    problems.add(error.stack || String(error));
  } finally {
    if (browser) await browser.close();
    if (options.keep)
      console.log(`kept ${work}`);
    else
      fs.rmSync(work, {recursive: true, force: true});
  }
  for (const problem of problems) console.error(problem);
  process.exitCode = problems.size === 0 ? 0 : 1;
}

await main();
