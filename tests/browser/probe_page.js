// Loads report pages in Debian's Chromium through puppeteer-core and prints, as one JSON object,
// what a reader and axe-core find in each window and on paper. It judges nothing: page_test.cpp
// does. The page runs no script of its own; the readings are taken through the browser's
// debugging protocol, which the page's Content-Security-Policy does not govern.
//
//   node probe_page.js JOB.json
//
// JOB: {"modules": node_modules folder, "browser": path, "no_sandbox": bool, "profile": folder,
//       "pages": [{"name", "file", "source"?, "edits"?: [[from, to], ...], "dom"?: bool,
//                  "views": [{"width", "height", "dark", "axe", "screenshot"?, "edges"?}],
//                  "pdf"?}]}
// A page with "edits" is a page broken on purpose: "source" with each text replaced, written to
// "file", its style's hash made anew so that the browser still applies the style. "edges" begins
// the names of pictures of the right-hand edge of each table box that scrolls; "dom" asks for
// the page as the browser built it.
'use strict';

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const job = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const puppeteer = require(path.join(job.modules, 'puppeteer-core'));
const axeSource = fs.readFileSync(path.join(job.modules, 'axe-core', 'axe.min.js'), 'utf8');

function writeBroken(page) {
  let html = fs.readFileSync(page.source, 'utf8');
  for (const [from, to] of page.edits) {
    if (!html.includes(from)) throw new Error(`${page.name}: no "${from}" in ${page.source}`);
    html = html.split(from).join(to);
  }
  const style = html.match(/<style>([\s\S]*?)<\/style>/)[1];
  const hash = crypto.createHash('sha256').update(style, 'utf8').digest('base64');
  fs.writeFileSync(page.file, html.replace(/'sha256-[^']*'/, `'sha256-${hash}'`));
}

// Runs in the page: the readings of one window; `withTables` adds each table's text (its caption,
// its column titles and its rows' cells) to find it in a PDF by.
function measure(withTables) {
  const channels = (colour) => (colour.match(/[\d.]+/g) || []).map(Number);
  const luminance = ([red, green, blue]) => {
    const linear = (value) => {
      const share = value / 255;
      return share <= 0.04045 ? share / 12.92 : ((share + 0.055) / 1.055) ** 2.4;
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
  };
  const contrast = (a, b) => {
    const [x, y] = [luminance(a), luminance(b)];
    return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05);
  };
  // What an element stands on: the chart's own ground inside the chart, else the grounds from
  // the element up, a translucent one laid over those below it.
  const ground = (element) => {
    const chart = element.closest('svg');
    if (chart) return channels(getComputedStyle(chart.querySelector('.ground')).fill);
    const layers = [];
    for (let at = element; at; at = at.parentElement) {
      const [red, green, blue, alpha = 1] = channels(getComputedStyle(at).backgroundColor);
      if (alpha > 0) layers.push([red, green, blue, alpha]);
      if (alpha >= 1) break;
    }
    let colour = [255, 255, 255];
    for (const [red, green, blue, alpha] of layers.reverse())
      colour = [red, green, blue].map((value, i) => value * alpha + colour[i] * (1 - alpha));
    return colour;
  };
  const shown = (element) => element.getClientRects().length > 0;

  // The lowest contrast (WCAG 2) of any text shown, and that text.
  let worst = {ratio: Infinity, text: ''};
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const element = node.parentElement;
    if (!node.textContent.trim() || element.closest('title, desc') || !shown(element)) continue;
    const style = getComputedStyle(element);
    const ratio = contrast(channels(element.closest('svg') ? style.fill : style.color),
                           ground(element));
    if (ratio < worst.ratio) worst = {ratio, text: node.textContent.trim().slice(0, 40)};
  }

  // The chart as drawn: its text's size on the screen, every colour it paints against its
  // ground, and how far apart its bars stand.
  const charts = [...document.querySelectorAll('figure svg')].filter(shown).map((svg) => {
    const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
    const back = ground(svg);
    let smallest = {px: Infinity, text: ''};
    for (const text of svg.querySelectorAll('text')) {
      const px = parseFloat(getComputedStyle(text).fontSize) * scale;
      if (px < smallest.px) smallest = {px, text: text.textContent.slice(0, 40)};
    }
    let faintest = {ratio: Infinity, what: ''};
    for (const shape of svg.querySelectorAll('rect:not(.ground), path, line')) {
      const style = getComputedStyle(shape);
      const paint = shape.tagName === 'line' ? style.stroke : style.fill;
      const ratio = contrast(channels(paint), back);
      if (ratio < faintest.ratio)
        faintest = {ratio, what: `${shape.tagName}.${shape.getAttribute('class')} ${paint}`};
    }
    const bars = [...svg.querySelectorAll('g.callers > rect')].map((bar) => bar.getBoundingClientRect());
    let gap = Infinity;
    for (let i = 1; i < bars.length; ++i) gap = Math.min(gap, bars[i].left - bars[i - 1].right);
    return {
      class: svg.getAttribute('class'),
      width: svg.getBoundingClientRect().width,
      smallest_text: smallest,
      faintest,
      bars: bars.length,
      narrowest_bar: Math.min(...bars.map((bar) => bar.width)),
      narrowest_gap: gap,
    };
  });

  const root = document.documentElement;
  return {
    view_width: root.clientWidth,
    page_width: root.scrollWidth,
    dark: matchMedia('(prefers-color-scheme: dark)').matches,
    page_ground: getComputedStyle(document.body).backgroundColor,
    boxes: [...document.querySelectorAll('.table')].map((box) => {
      const rect = box.getBoundingClientRect();
      const caption = box.querySelector('caption');
      return {
        id: caption.id,
        width: box.clientWidth,
        content: box.scrollWidth,
        height: rect.height,
        left: rect.left + scrollX,
        top: rect.top + scrollY,
        caption_width: caption.clientWidth,
        caption_content: caption.scrollWidth,
        caption_right: caption.getBoundingClientRect().right - rect.left,
      };
    }),
    tables: withTables ? [...document.querySelectorAll('.table')].map((box) => ({
      id: box.querySelector('caption').id,
      short: box.classList.contains('short'),
      caption: box.querySelector('caption').textContent,
      columns: [...box.querySelectorAll('thead th')].map((cell) => cell.textContent),
      rows: [...box.querySelectorAll('tbody tr, tfoot tr')].map(
          (row) => [...row.cells].map((cell) => cell.textContent)),
    })) : [],
    worst_contrast: worst,
    charts,
    resources: performance.getEntriesByType('resource').map((entry) => entry.name),
  };
}

async function probeView(page, view, url) {
  await page.setViewport({width: view.width, height: view.height});
  await page.emulateMediaFeatures([
    {name: 'prefers-color-scheme', value: view.dark ? 'dark' : 'light'}]);
  await page.goto(url, {waitUntil: 'load'});
  const readings = await page.evaluate(measure, false);
  readings.axe = [];
  if (view.axe) {
    await page.evaluate(axeSource);
    const axe = await page.evaluate(() => axe.run(document, {resultTypes: ['violations']}));
    readings.axe = axe.violations.map((violation) => ({
      id: violation.id,
      impact: violation.impact,
      nodes: violation.nodes.length,
      target: violation.nodes[0].target.join(' '),
    }));
  }
  Object.assign(readings, {window_width: view.width, window_height: view.height});
  if (view.screenshot) await page.screenshot({path: view.screenshot});
  // The right-hand edge of each box that scrolls, inside it, below its caption: a strip two
  // pixels wide and up to 300 high, where the page shows that more of the table lies.
  if (view.edges) {
    readings.edges = [];
    for (const [i, box] of readings.boxes.entries()) {
      if (box.content <= box.width) continue;
      const picture = `${view.edges}${box.id}.png`;
      const top = await page.evaluate(
          (at) => document.querySelectorAll('.table')[at].querySelector('thead')
                      .getBoundingClientRect().top + scrollY, i);
      await page.screenshot({
        path: picture,
        captureBeyondViewport: true,
        clip: {x: box.left + box.width - 3, y: top, width: 2,
               height: Math.min(300, box.top + box.height - top)},
      });
      readings.edges.push({id: box.id, picture});
    }
  }
  return readings;
}

async function probePage(browser, wanted) {
  if (wanted.edits) writeBroken(wanted);
  const page = await browser.newPage();
  const url = 'file://' + wanted.file;
  const requests = [];
  const errors = [];
  page.on('request', (request) => { if (request.url() !== url) requests.push(request.url()); });
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  const result = {name: wanted.name, file: wanted.file, views: []};
  for (const view of wanted.views) result.views.push(await probeView(page, view, url));
  if (wanted.dom) result.dom = await page.content();
  // On A4 with margins of 12 mm at the sides: 186 mm, 703 pixels, of room for the page.
  if (wanted.pdf) {
    await page.setViewport({width: 703, height: 1000});
    await page.emulateMediaType('print');
    await page.goto(url, {waitUntil: 'load'});
    result.print = await page.evaluate(measure, true);
    await page.pdf({path: wanted.pdf, format: 'A4', margin: {top: '15mm', bottom: '15mm',
                                                         left: '12mm', right: '12mm'}});
  }
  Object.assign(result, {requests, errors});
  await page.close();
  return result;
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: job.browser,
    userDataDir: job.profile,
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-quic',
           ...(job.no_sandbox ? ['--no-sandbox'] : [])],
  });
  try {
    const report = {browser: await browser.version(), pages: []};
    for (const wanted of job.pages) report.pages.push(await probePage(browser, wanted));
    report.axe = JSON.parse(fs.readFileSync(path.join(job.modules, 'axe-core', 'package.json')))
                     .version;
    process.stdout.write(JSON.stringify(report) + '\n');
  } finally {
    await browser.close();
  }
})().catch((error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
