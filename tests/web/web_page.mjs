// Drives the web page in headless Chromium (Debian's, through puppeteer-core,
// which downloads no browser) and writes what the page gives into OUT:
//   member-summary.csv, member.html   the form's design of the example column, with
//                                     the title block's project "Bridge 7" and date 2027-01-01
//   refusal.txt                       the refusal shown beside L = -5
//   fy-refusal.txt                    the refusal shown beside Fy = 800
//   refused-result.txt                "hidden" when the refused form designed nothing
//   schedule-RULES-summary.csv, schedule-RULES.html   the example schedule's
//   form-RULES-ID.csv                 each member of the FORM schedules typed into the form
//   members.json                      the last schedule's links to its members: [text, target found]
//   catalogue-refusal.txt             the refusal of the schedule chosen as a catalogue
//   own-summary.csv                   the example column on w-sections.csv as one's own
//   progress.json                     the bar's value and moves after the last schedule
//   sheets-summary.csv, sheets-index.html, sheets-column_cisc.html
//                                     the example schedule with a page for each member,
//                                     its first member's page opened from the schedule's
//   network.json                      every request the page made beyond file:, data: and blob:
//   form.png                          the form with its result (with --screenshot)
// Usage: node web_page.mjs PAGE SCHEDULE CATALOGUE OUT [--screenshot] FORM...
// (each FORM a schedule whose members are typed into the form one by one)
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const args = process.argv.slice(2).filter((a) => a !== '--screenshot');
const [pagePath, schedulePath, cataloguePath, out, ...forms] = args;
const screenshot = process.argv.includes('--screenshot');
const require = createRequire(path.join(process.cwd(), 'package.json'));
const puppeteer = require('puppeteer-core');

const network = [];
const local = /^(file|data|blob|about|chrome-error):/;
function Record(url) {
  if (!local.test(url)) network.push(url);
}

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  userDataDir: path.join(out, 'profile'),
  args: (process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])
    .concat(['--allow-file-access-from-files', '--window-size=1200,1400']),
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1200, height: 1400 });
  page.on('request', (r) => Record(r.url()));
  page.on('workercreated', async (worker) => {
    const client = worker.client;
    client.on('Network.requestWillBeSent', (e) => Record(e.request.url));
    await client.send('Network.enable').catch(() => {});
  });
  page.on('pageerror', (e) => { throw e; });
  await page.goto('file://' + path.resolve(pagePath));
  await page.waitForSelector('body[data-ready="true"]', { timeout: 120000 });

  // Waits for the worker's next answer after `act`.
  async function Answer(act) {
    const before = await page.evaluate(() => Number(document.body.dataset.done || 0));
    await act();
    await page.waitForFunction((n) => Number(document.body.dataset.done || 0) > n,
                               { timeout: 600000 }, before);
  }
  // The bytes a download link offers.
  async function Download(id, file) {
    const text = await page.evaluate(async (id) => {
      const r = await fetch(document.getElementById(id).href);
      return Array.from(new Uint8Array(await r.arrayBuffer()));
    }, id);
    fs.writeFileSync(path.join(out, file), Buffer.from(text));
  }
  async function Fill(values) {
    for (const [column, value] of Object.entries(values)) {
      const field = '#field-' + column;
      await page.$eval(field, (input) => { input.value = ''; });
      if (value) await page.type(field, value);
    }
  }

  // The example column of the short sample, as tests/e2e/column_design.in answers it.
  await page.type('#project', 'Bridge 7');
  await page.type('#date', '2027-01-01');
  await page.select('#rules', 'quelt');
  await page.select('#design', 'column');
  await Fill({ Cf: '2500', L: '3500', Lu: '8000', ends: '4', member1: 'W310x97',
               support1: '2', member2: 'W310x60' });
  await Answer(() => page.click('#design-member'));
  await Download('member-summary', 'member-summary.csv');
  await Download('member-sheet', 'member.html');
  if (screenshot) {
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: path.join(out, 'form.png'),
                            clip: { x: 0, y: 0, width: 1200, height: 1300 } });
  }

  for (const field of ['#project', '#date']) await page.$eval(field, (i) => { i.value = ''; });

  // A bad value: its refusal beside the field, and no design.
  await Fill({ L: '-5' });
  await Answer(() => page.click('#design-member'));
  fs.writeFileSync(path.join(out, 'refusal.txt'),
                   await page.$eval('.refusal[data-for="L"]', (r) => r.textContent));
  fs.writeFileSync(path.join(out, 'refused-result.txt'),
                   await page.$eval('#member-result', (r) => (r.hidden ? 'hidden' : 'shown')));

  // A yield strength out of range, refused as --fy refuses it.
  await Fill({ L: '3500' });
  await page.$eval('#fy', (input) => { input.value = ''; });
  await page.type('#fy', '800');
  await Answer(() => page.click('#design-member'));
  fs.writeFileSync(path.join(out, 'fy-refusal.txt'),
                   await page.$eval('.refusal[data-for="fy"]', (r) => r.textContent));
  await page.$eval('#fy', (input) => { input.value = '350'; });

  // The example schedule under both rule sets.
  const upload = await page.$('#schedule-file');
  await upload.uploadFile(path.resolve(schedulePath));
  await page.waitForSelector('#design-all:not([disabled])');
  for (const rules of ['quelt', 's16-19']) {
    await page.select('#rules', rules);
    await Answer(() => page.click('#design-all'));
    await Download('schedule-summary', `schedule-${rules}-summary.csv`);
    await Download('schedule-sheet', `schedule-${rules}.html`);
  }
  fs.writeFileSync(path.join(out, 'progress.json'), JSON.stringify(
    await page.$eval('#progress', (p) => ({ value: p.value, updates: Number(p.dataset.updates) }))));

  // Each member's part a click away in the schedule's page.
  await page.waitForFunction(() => {
    const sheet = document.getElementById('schedule-page').contentDocument;
    return sheet && sheet.querySelector('a[href^="#member-"]');
  });
  const links = await page.evaluate(() => {
    const sheet = document.getElementById('schedule-page').contentDocument;
    return Array.from(sheet.querySelectorAll('a[href^="#member-"]'), (a) =>
      [a.textContent, sheet.getElementById(a.getAttribute('href').slice(1)) !== null]);
  });
  fs.writeFileSync(path.join(out, 'members.json'), JSON.stringify(links));

  // Each member of both schedules typed into the form, under both rule sets:
  // the fields the page shows for its design and rules, from its row.
  const loads = ['span', 'wD', 'wL', 'PD', 'PL', 'a', 'Lb', 'live_limit', 'total_limit',
                 'selfweight'];
  for (const [rules, file] of forms.flatMap((f) => [['quelt', f], ['s16-19', f]])) {
    const [header, ...rows] = fs.readFileSync(file, 'utf8').trim().split('\n')
      .map((line) => line.split(','));
    await page.select('#rules', rules);
    for (const row of rows) {
      const values = Object.fromEntries(header.map((column, i) => [column, row[i]]));
      await page.select('#design', values.design);
      if (values.design === 'beam') {
        await page.select('#given', loads.some((c) => values[c]) ? 'loads' : 'moments');
      }
      const shown = await page.$$eval('#fields input', (l) => l.map((i) => i.name));
      await Fill(Object.fromEntries(shown.map((column) => [column, values[column]])));
      await Answer(() => page.click('#design-member'));
      await Download('member-summary', `form-${rules}-${values.id}.csv`);
    }
  }

  // A page for each member: the schedule's page, and a member's page
  // opened from its link there.
  await page.select('#rules', 'quelt');
  await page.click('#per-member');
  await Answer(() => page.click('#design-all'));
  await Download('schedule-summary', 'sheets-summary.csv');
  await Download('schedule-index', 'sheets-index.html');
  await page.waitForFunction(() => {
    const sheet = document.getElementById('schedule-page').contentDocument;
    return sheet && sheet.readyState === 'complete' &&
           sheet.querySelector('a[href="column_cisc.html"]');
  });
  await page.evaluate(() => document.getElementById('schedule-page').contentDocument
    .querySelector('a[href="column_cisc.html"]').click());
  await page.waitForFunction(() => !document.getElementById('schedule-member').hidden);
  await Download('schedule-member', 'sheets-column_cisc.html');
  await page.click('#per-member');

  // A catalogue of one's own: a file it refuses, then the table as CSV.
  await page.select('#rules', 'quelt');
  const catalogue = await page.$('#catalogue-file');
  await Answer(() => catalogue.uploadFile(path.resolve(schedulePath)));
  fs.writeFileSync(path.join(out, 'catalogue-refusal.txt'),
                   await page.$eval('.refusal[data-for="catalogue"]', (r) => r.textContent));
  await Answer(() => catalogue.uploadFile(path.resolve(cataloguePath)));
  await page.select('#design', 'column');
  await Fill({ Cf: '2500', L: '3500', Lu: '8000', ends: '4', member1: 'W310x97',
               support1: '2', member2: 'W310x60' });
  await Answer(() => page.click('#design-member'));
  await Download('member-summary', 'own-summary.csv');
} finally {
  fs.writeFileSync(path.join(out, 'network.json'), JSON.stringify(network));
  await browser.close();
}
