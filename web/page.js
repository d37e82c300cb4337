// The page: the form of one member, the schedule and the catalogue, each
// handed to the worker that runs the design core; the results as the
// program writes them, shown and offered for download.
'use strict';
(function () {
  var $ = function (id) { return document.getElementById(id); };

  // Every input of the schedule's columns, with the units and meanings of
  // the calculation sheet, for each design and rule set that reads it.
  var ALL = ['column', 'beam', 'beam-column'];
  var FIELDS = [
    { col: 'Cf', unit: 'kN', designs: ['column', 'beam-column'],
      meaning: { column: 'max compressive axial force the column has to carry',
                 'beam-column': 'max compressive axial force the beam-column has to carry' } },
    { col: 'Mf', moments: true, unit: 'kNm', designs: ['beam', 'beam-column'],
      meaning: { beam: 'max factored moment applied on the beam',
                 'beam-column': 'max factored moment applied on the beam-column' } },
    { col: 'Vf', moments: true, unit: 'kN', designs: ['beam'], rules: ['s16-19'],
      meaning: { beam: 'max factored shear force on the beam' } },
    { col: 'L', unit: 'mm', designs: ALL,
      meaning: { column: 'length of the column to be designed',
                 beam: 'unsupported length of the beam to be designed',
                 'beam-column': 'unsupported length of the beam-column to be designed' } },
    { col: 'Lu', moments: true, unit: 'mm', designs: ALL, beamrules: ['quelt'],
      meaning: { column: 'unsupported length of the beams around the column',
                 beam: 'unsupported length of the columns around the beam',
                 'beam-column': 'unsupported length of the columns around the beam-column' } },
    { col: 'ends', moments: true, unit: '', designs: ALL, beamrules: ['quelt'],
      meaning: 'end condition, 1 to 4 (4: both ends fixed)' },
    { col: 'w1', symbol: 'ω1', unit: '', designs: ['beam-column'],
      meaning: 'equivalent moment factor, 0.4 to 1.0' },
    { col: 'Mmax', moments: true, unit: 'kNm', designs: ['beam', 'beam-column'], meaning: 'maximum moment' },
    { col: 'Ma', moments: true, unit: 'kNm', designs: ['beam', 'beam-column'],
      meaning: 'moment at 1/4 of the unbraced segment, with its sign' },
    { col: 'Mb', moments: true, unit: 'kNm', designs: ['beam', 'beam-column'],
      meaning: 'moment at 2/4 of the unbraced segment, with its sign' },
    { col: 'Mc', moments: true, unit: 'kNm', designs: ['beam', 'beam-column'],
      meaning: 'moment at 3/4 of the unbraced segment, with its sign' },
    { col: 'braced', unit: '', designs: ['beam-column'],
      meaning: 'is the frame braced? 1 for yes, any other whole number for no' },
    { col: 'member1', moments: true, unit: '', designs: ALL, beamrules: ['quelt'], section: true,
      meaning: { column: 'upper beam', beam: 'column', 'beam-column': 'upper column or beam' } },
    { col: 'support1', moments: true, unit: '', designs: ALL, beamrules: ['quelt'],
      meaning: { column: 'one end not supported (1 yes, 2 no)',
                 beam: 'left or right end not supported (1 no, 2 yes)',
                 'beam-column': 'one end not supported (1 yes, 2 no)' } },
    { col: 'support2', moments: true, unit: '', designs: ['beam', 'beam-column'], beamrules: ['quelt'],
      meaning: { beam: 'lower or upper end not supported (1 no, 2 yes)',
                 'beam-column': 'two ends not supported (1 yes, 2 no)' } },
    { col: 'member2', unit: '', designs: ['column', 'beam-column'], section: true,
      meaning: { column: 'lower beam', 'beam-column': 'lower column or beam' } },
    // A beam given by its specified loads, in place of Mf, Vf and the moments.
    { col: 'span', unit: '', designs: ['beam'], loads: true,
      meaning: 'simple (both ends on supports, empty) or cantilever (fixed at one end)' },
    { col: 'wD', unit: 'kN/m', designs: ['beam'], loads: true,
      meaning: 'specified uniform dead load (empty: 0)' },
    { col: 'wL', unit: 'kN/m', designs: ['beam'], loads: true,
      meaning: 'specified uniform live load (empty: 0)' },
    { col: 'PD', unit: 'kN', designs: ['beam'], loads: true,
      meaning: 'specified dead point load (empty: 0)' },
    { col: 'PL', unit: 'kN', designs: ['beam'], loads: true,
      meaning: 'specified live point load (empty: 0)' },
    { col: 'a', unit: 'mm', designs: ['beam'], loads: true,
      meaning: 'a simple span\'s point loads from the left support (empty: midspan)' },
    { col: 'Lb', unit: 'mm', designs: ['beam'], loads: true, rules: ['s16-19'],
      meaning: 'unbraced length of the compression flange (empty: the span; 0: a deck)' },
    { col: 'live_limit', unit: '', designs: ['beam'], loads: true,
      meaning: 'N of the live load\'s deflection limit L/N (empty: 360)' },
    { col: 'total_limit', unit: '', designs: ['beam'], loads: true,
      meaning: 'N of the total load\'s deflection limit L/N (empty: 240)' },
    { col: 'selfweight', unit: '', designs: ['beam'], loads: true,
      meaning: 'add each section\'s own weight to wD: yes (empty) or no' },
    { col: 'section', unit: '', designs: ALL, section: true,
      meaning: 'the section to check in place of a search; empty: search the catalogue' },
    { col: 'max_depth', unit: 'mm', designs: ALL,
      meaning: 'the search takes only sections of overall depth d at most this' },
    { col: 'min_depth', unit: 'mm', designs: ALL,
      meaning: 'the search takes only sections of overall depth d at least this' },
    { col: 'max_width', unit: 'mm', designs: ALL,
      meaning: 'the search takes only sections of flange width b at most this' },
  ];

  var worker = null;
  var busy = false;
  var values = {};  // what was typed in each field, kept across designs

  // A beam is given either by its factored moments or by its specified
  // loads; a beam given by its loads reads no Lu, end condition or framing.
  function ByLoads() { return $('design').value === 'beam' && $('given').value === 'loads'; }

  function Reads(f, design, rules) {
    if (f.designs.indexOf(design) < 0) return false;
    if (f.rules && f.rules.indexOf(rules) < 0) return false;
    if (design === 'beam' && f.beamrules && f.beamrules.indexOf(rules) < 0) return false;
    if (design === 'beam' && (ByLoads() ? f.moments : f.loads)) return false;
    return true;
  }

  function ShownFields() {
    var design = $('design').value;
    var rules = $('rules').value;
    $('given-row').hidden = design !== 'beam';
    return FIELDS.filter(function (f) { return Reads(f, design, rules); });
  }

  function DrawFields() {
    var body = $('fields').tBodies[0];
    body.querySelectorAll('input').forEach(function (input) { values[input.name] = input.value; });
    body.textContent = '';
    var design = $('design').value;
    ShownFields().forEach(function (f) {
      var tr = body.insertRow();
      var symbol = tr.insertCell();
      symbol.className = 'symbol';
      var label = document.createElement('label');
      label.htmlFor = 'field-' + f.col;
      label.textContent = f.symbol || f.col;
      symbol.appendChild(label);
      var cell = tr.insertCell();
      var input = document.createElement('input');
      input.id = 'field-' + f.col;
      input.name = f.col;
      input.type = 'text';
      if (f.section) {
        input.setAttribute('list', 'sections');
        input.placeholder = 'W310x97';
      } else {
        input.inputMode = 'decimal';
      }
      input.value = values[f.col] || '';
      cell.appendChild(input);
      tr.insertCell().textContent = f.unit;
      var meaning = tr.insertCell();
      meaning.className = 'meaning';
      meaning.textContent = typeof f.meaning === 'string' ? f.meaning : f.meaning[design];
      var refusal = tr.insertCell();
      refusal.className = 'refusal';
      refusal.dataset.for = f.col;
    });
  }

  // A field as CSV writes it: quoted where it holds a comma, a quote or a
  // line break.
  function CsvField(text) {
    return /[",\r\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  // A CSV text's records, each a list of fields.
  function CsvRecords(text) {
    var records = [];
    var record = [];
    var field = '';
    var quoted = false;
    for (var i = 0; i < text.length; ++i) {
      var c = text[i];
      if (quoted) {
        if (c === '"' && text[i + 1] === '"') { field += '"'; ++i; }
        else if (c === '"') quoted = false;
        else field += c;
      } else if (c === '"') quoted = true;
      else if (c === ',') { record.push(field); field = ''; }
      else if (c === '\n') { record.push(field.replace(/\r$/, '')); records.push(record); record = []; field = ''; }
      else field += c;
    }
    if (field !== '' || record.length) { record.push(field); records.push(record); }
    return records;
  }

  function Text(bytes) { return new TextDecoder('utf-8').decode(bytes); }

  function Offer(link, bytes, type) {
    if (link.href) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
  }

  function ClearRefusals() {
    document.querySelectorAll('.refusal').forEach(function (r) { r.textContent = ''; });
    document.querySelectorAll('input.refused').forEach(function (i) { i.classList.remove('refused'); });
  }

  // Beside its field where the refusal names one, else beside "Design".
  function ShowRefusal(column, why) {
    var place = document.querySelector('.refusal[data-for="' + column + '"]') ||
                document.querySelector('.refusal[data-for="form"]');
    place.textContent = why;
    var input = $('field-' + column) || $(column);
    if (input) input.classList.add('refused');
  }

  // The options of the page's choices, as a user would type them: each only
  // where it differs from the default. The core reads them as the command
  // line does.
  var TITLE = ['project', 'job', 'designer', 'checker', 'date'];
  function Options(member) {
    var args = [];
    if ($('rules').value !== 'quelt') args.push('--rules', $('rules').value);
    // The summary of a beam given by its loads names their results.
    if (member && ByLoads()) args.push('--loads');
    if ($('fy').value !== '350') args.push('--fy', $('fy').value);
    TITLE.forEach(function (field) {
      if ($(field).value !== '') args.push('--' + field, $(field).value);
    });
    return args;
  }

  function Send(request) {
    busy = true;
    $('design-member').disabled = true;
    $('design-all').disabled = true;
    worker.postMessage(request);
  }

  function Idle() {
    busy = false;
    $('design-member').disabled = false;
    $('design-all').disabled = !$('schedule-file').files.length;
  }

  function DesignMember(event) {
    event.preventDefault();
    if (busy) return;
    ClearRefusals();
    var header = ['id', 'design'];
    var row = ['1', $('design').value];
    ShownFields().forEach(function (f) {
      header.push(f.col);
      row.push(CsvField($('field-' + f.col).value));
    });
    $('member-result').hidden = true;
    Send({ kind: 'member', csv: header.join(',') + '\n' + row.join(',') + '\n',
           args: Options(true) });
  }

  var RESULT = [['section', 'section'], ['mass_kg_m', 'mass, kg/m'], ['class', 'class'],
                ['governing', 'governing check'], ['ratio', 'ratio'], ['K', 'K'],
                ['sweeps', 'sweeps'], ['passes', 'passes'], ['warning', 'warning']];

  function ShowMember(reply) {
    if (reply.refusal !== undefined) {
      ShowRefusal(reply.column, reply.refusal);
      // Nothing designed, nothing to download.
      ['member-summary', 'member-sheet', 'member-report'].forEach(function (id) {
        if ($(id).href) URL.revokeObjectURL($(id).href);
        $(id).removeAttribute('href');
      });
      return;
    }
    var records = CsvRecords(Text(reply.summary));
    var names = records[0];
    var row = records[1];
    var box = $('result-box');
    box.textContent = '';
    var list = document.createElement('dl');
    RESULT.forEach(function (r) {
      var value = row[names.indexOf(r[0])];
      if (value === '') return;
      var dt = document.createElement('dt');
      dt.textContent = r[1];
      var dd = document.createElement('dd');
      dd.textContent = value;
      dd.dataset.column = r[0];
      list.appendChild(dt);
      list.appendChild(dd);
    });
    box.appendChild(list);
    box.classList.toggle('fails', row[names.indexOf('passes')] !== 'yes');
    Offer($('member-summary'), reply.summary, 'text/csv');
    Offer($('member-sheet'), reply.sheet, 'text/html');
    Offer($('member-report'), reply.report, 'text/plain');
    $('member-page').srcdoc = Text(reply.sheet);
    $('member-result').hidden = false;
  }

  var progressTimer = null;
  var scheduleSize = 0;

  function DesignAll() {
    if (busy || !$('schedule-file').files.length) return;
    ClearRefusals();
    var file = $('schedule-file').files[0];
    file.arrayBuffer().then(function (buffer) {
      scheduleSize = buffer.byteLength;
      $('schedule-result').hidden = true;
      $('progress').value = 0;
      $('progress').dataset.updates = '0';
      // A bar only for a schedule that takes longer than half a second.
      progressTimer = setTimeout(function () { $('progress').hidden = false; }, 500);
      Send({ kind: 'schedule', bytes: new Uint8Array(buffer), args: Options(false),
             sheets: $('per-member').checked });
    });
  }

  // The sheet as a folder, as --sheets writes it: the schedule's page links
  // each member's page by its file name, shown here in its place.
  var pages = null;

  function ShowPage(name) {
    $('schedule-page').srcdoc = Text(pages[name]);
    var member = name !== 'index.html';
    $('schedule-back').hidden = !member;
    $('schedule-member').hidden = !member;
    if (member) {
      Offer($('schedule-member'), pages[name], 'text/html');
      $('schedule-member').download = name;
    }
  }

  function FollowPageLinks() {
    var sheet = $('schedule-page').contentDocument;
    if (!pages || !sheet) return;
    sheet.querySelectorAll('a[href]').forEach(function (a) {
      var name = a.getAttribute('href');
      if (!pages[name]) return;
      a.addEventListener('click', function (event) {
        event.preventDefault();
        ShowPage(name);
      });
    });
  }

  function ShowSchedule(reply) {
    clearTimeout(progressTimer);
    $('progress').hidden = true;
    $('schedule-messages').textContent = reply.messages.join('\n');
    if (reply.summary) {
      Offer($('schedule-summary'), reply.summary, 'text/csv');
      $('schedule-summary').hidden = false;
    } else {
      $('schedule-summary').hidden = true;
    }
    pages = reply.pages || null;
    $('schedule-index').hidden = !(pages && pages['index.html']);
    $('schedule-member').hidden = true;
    $('schedule-back').hidden = true;
    if (reply.sheet) {
      Offer($('schedule-sheet'), reply.sheet, 'text/html');
      $('schedule-sheet').hidden = false;
      $('schedule-page').hidden = false;
      if (pages && pages['index.html']) {
        Offer($('schedule-index'), pages['index.html'], 'text/html');
        ShowPage('index.html');
      } else {
        $('schedule-page').srcdoc = Text(reply.sheet);
      }
    } else {
      $('schedule-sheet').hidden = true;
      $('schedule-page').hidden = true;
    }
    $('schedule-status').textContent = reply.status === 0
      ? 'Every row designed.'
      : reply.status === 1 ? 'Some rows could not be designed: see below.'
                           : 'The schedule could not be designed (status ' + reply.status + ').';
    $('schedule-status').dataset.status = reply.status;
    $('schedule-result').hidden = false;
  }

  function ShowDesignations(list) {
    var refused = list.indexOf('refused: ') === 0;
    if (refused) ShowRefusal('catalogue', list.slice('refused: '.length));
    var options = $('sections');
    options.textContent = '';
    if (refused) return;
    list.split('\n').forEach(function (name) {
      if (name === '') return;
      var option = document.createElement('option');
      option.value = name;
      options.appendChild(option);
    });
  }

  function ChooseCatalogue() {
    var file = $('catalogue-file').files[0];
    if (!file || busy) return;
    ClearRefusals();
    file.arrayBuffer().then(function (buffer) {
      $('catalogue-name').textContent = file.name;
      Send({ kind: 'catalogue', name: file.name, bytes: new Uint8Array(buffer) });
    });
  }

  function BundledCatalogue() {
    if (busy) return;
    ClearRefusals();
    $('catalogue-file').value = '';
    $('catalogue-name').textContent = 'the bundled Sections.txt';
    Send({ kind: 'catalogue', name: '', bytes: null });
  }

  function Reply(event) {
    var reply = event.data;
    if (reply.kind === 'progress') {
      if (scheduleSize > 0) $('progress').value = Math.min(1, reply.done / scheduleSize);
      // How often the bar moved, for the page's test.
      $('progress').dataset.updates = String(Number($('progress').dataset.updates) + 1);
      return;
    }
    if (reply.kind === 'ready') {
      $('status').textContent = 'Ready.';
      ShowDesignations(reply.designations);
      document.body.dataset.ready = 'true';
    } else if (reply.kind === 'member') {
      ShowMember(reply);
    } else if (reply.kind === 'schedule') {
      ShowSchedule(reply);
    } else if (reply.kind === 'catalogue') {
      ShowDesignations(reply.designations);
    }
    Idle();
    document.body.dataset.done = String(Number(document.body.dataset.done || 0) + 1);
  }

  // The worker's script is in the page: a page opened from a file may start
  // a worker only from a Blob.
  function Start() {
    DrawFields();
    $('design').addEventListener('change', DrawFields);
    $('given').addEventListener('change', DrawFields);
    $('schedule-page').addEventListener('load', FollowPageLinks);
    $('schedule-back').addEventListener('click', function () { ShowPage('index.html'); });
    $('rules').addEventListener('change', DrawFields);
    $('member-form').addEventListener('submit', DesignMember);
    $('design-all').addEventListener('click', DesignAll);
    $('schedule-file').addEventListener('change', function () { if (!busy) Idle(); });
    $('catalogue-file').addEventListener('change', ChooseCatalogue);
    $('catalogue-bundled').addEventListener('click', BundledCatalogue);
    var source = $('quelt-worker').textContent;
    worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    worker.onmessage = Reply;
    worker.onerror = function (e) { $('status').textContent = 'The design core failed: ' + e.message; };
    busy = true;
  }

  Start();
})();
