// The page's worker: the design core in WebAssembly, answering the page's
// requests one at a time on the core's own file system, so that the page
// stays responsive while a schedule is designed. Not strict: the core's
// own script follows this one in the worker.
var quelt = { errors: [], catalogue: '' };
var Module = {
  print: function () {},
  printErr: function (line) { quelt.errors.push(line); },
  quelt_progress: function (done) { postMessage({ kind: 'progress', done: done }); },
  onRuntimeInitialized: function () {
    Module.FS.mkdir('/work');
    Module.FS.mkdir('/own');
    Module.FS.chdir('/quelt');
    postMessage({ kind: 'ready', designations: quelt.designations() });
  },
};

quelt.read = function (path) {
  try {
    return Module.FS.readFile(path);
  } catch (e) {
    return null;
  }
};

quelt.remove = function (path) {
  try {
    Module.FS.unlink(path);
  } catch (e) {
    // not there
  }
};

// A catalogue of one's own is read in /own under its own name, which its
// refusals then name; the bundled one is /quelt/Sections.txt.
quelt.use = function () {
  Module.FS.chdir(quelt.catalogue === '' ? '/quelt' : '/own');
  return quelt.catalogue;
};

// The page's options with the catalogue's, one a line, as the core reads them.
quelt.options = function (args) {
  var all = args.slice();
  if (quelt.use() !== '') all.push('--catalogue', quelt.catalogue);
  return all.join('\n');
};

// The command line's refusal, "quelt: --fy: why", beside its option's field.
quelt.refused = function () {
  var line = quelt.errors[0] || '';
  var m = /^quelt: --([a-z-]+): (.*)$/.exec(line);
  if (m) return { column: m[1], refusal: m[2] };
  return { column: '', refusal: line.replace(/^quelt: /, '') };
};

quelt.designations = function () {
  return Module.ccall('quelt_designations', 'string', ['string'], [quelt.use()]);
};

quelt.member = function (r) {
  ['/work/member-summary.csv', '/work/member.html', '/work/member.txt'].forEach(quelt.remove);
  Module.FS.writeFile('/work/member.csv', r.csv);
  quelt.errors = [];
  var refused = Module.ccall('quelt_member', 'string', ['string'], [quelt.options(r.args)]);
  if (refused === 'options\t') {
    var option = quelt.refused();
    return { kind: 'member', column: option.column, refusal: option.refusal };
  }
  if (refused !== '') {
    var tab = refused.indexOf('\t');
    return { kind: 'member', column: refused.slice(0, tab), refusal: refused.slice(tab + 1) };
  }
  return { kind: 'member', summary: quelt.read('/work/member-summary.csv'),
           sheet: quelt.read('/work/member.html'), report: quelt.read('/work/member.txt') };
};

// With `sheets`, the sheet as a folder too, as --sheets writes it: its
// index and each member's page, by file name.
quelt.schedule = function (r) {
  ['/work/summary.csv', '/work/sheet.html'].forEach(quelt.remove);
  quelt.clear('/work/sheets');
  Module.FS.writeFile('/work/schedule.csv', r.bytes);
  quelt.errors = [];
  var args = ['--batch', '/work/schedule.csv'].concat(r.args);
  if (r.sheets) args.push('--sheets', '/work/sheets');
  var status = Module.ccall('quelt_schedule', 'number', ['string'], [quelt.options(args)]);
  var reply = { kind: 'schedule', status: status, messages: quelt.errors.slice(),
                summary: quelt.read('/work/summary.csv'), sheet: quelt.read('/work/sheet.html') };
  if (r.sheets) {
    reply.pages = {};
    Module.FS.readdir('/work/sheets').forEach(function (name) {
      if (/\.html$/.test(name)) reply.pages[name] = quelt.read('/work/sheets/' + name);
    });
  }
  return reply;
};

// An empty folder at `path`, made afresh.
quelt.clear = function (path) {
  try {
    Module.FS.readdir(path).forEach(function (name) {
      if (name !== '.' && name !== '..') quelt.remove(path + '/' + name);
    });
  } catch (e) {
    Module.FS.mkdir(path);
  }
};

quelt.catalogueFile = function (r) {
  Module.FS.readdir('/own').forEach(function (name) {
    if (name !== '.' && name !== '..') quelt.remove('/own/' + name);
  });
  quelt.catalogue = '';
  if (r.bytes) {
    Module.FS.writeFile('/own/' + r.name, r.bytes);
    quelt.catalogue = r.name;
  }
  return { kind: 'catalogue', designations: quelt.designations() };
};

onmessage = function (event) {
  var r = event.data;
  var reply;
  if (r.kind === 'member') reply = quelt.member(r);
  else if (r.kind === 'schedule') reply = quelt.schedule(r);
  else if (r.kind === 'catalogue') reply = quelt.catalogueFile(r);
  // The files' bytes are handed over, not copied: a schedule's sheet may be
  // tens of megabytes.
  var files = [reply.summary, reply.sheet, reply.report].concat(
    reply.pages ? Object.keys(reply.pages).map(function (k) { return reply.pages[k]; }) : [])
    .filter(function (f) { return f; });
  postMessage(reply, files.map(function (f) { return f.buffer; }));
};
