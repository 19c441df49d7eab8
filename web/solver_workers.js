// The page's clear check (called from platform/web/child_process.cpp): one check is a set of
// Web Workers (solver_worker.js), one a processor and at most eight, each searching its share of
// the level as one forked worker of `vorbelline --solve` does. Their answers are gathered as that
// command gathers its workers': the first way found (and confirmed by a replay) wins and is
// written to the script file, else when every worker has run out of time one of them works out
// the answer from what all of them broke and visited. The check's output is the command's own
// lines, "progress N" once a second among them; the workers end with the answer or a cancel.
Module['solverChecks'] = (function () {
  var checks = {};
  var nextId = 1;

  function finish(check, lines, map) {
    if (check.done) return;
    if (map && check.mapPath) FS.writeFile(check.mapPath, map);
    check.output += lines;
    check.done = true;
    check.workers.forEach(function (w) { w.terminate(); });
  }

  function take(check, m) {
    if (check.done) return;
    if (m.kind === 'answer' || m.kind === 'noWay') return finish(check, m.lines, m.map);
    if (m.kind === 'share') {
      for (var i = 0; i < m.broken.length; i++) {
        check.broken[i] |= m.broken[i];
        check.visited[i] |= m.visited[i];
      }
      if (m.solved) {
        if (check.scriptPath) FS.writeFile(check.scriptPath, m.script);
        var took = (performance.now() - check.started) / 1000;
        return finish(check, 'completed in ' + m.frames + ' frames of play (' + (m.frames * 0.015).toFixed(1) +
          ' s), found in ' + took.toFixed(1) + ' s\n', m.map);
      }
    }
    // A worker without a way, or one that failed: when none is left, one works out the answer.
    // A failure after that ends the check without an answer.
    if (++check.reported > check.workers.length) return finish(check, '', null);
    if (check.reported === check.workers.length)
      check.workers[0].postMessage({ kind: 'noWay', level: check.level, seconds: check.seconds,
        broken: check.broken, visited: check.visited });
  }

  return {
    // 0 when the page cannot start workers.
    start: function (level, seconds, randomState, levelName, scriptPath, mapPath) {
      if (typeof Worker === 'undefined') return 0;
      var count = Math.max(1, Math.min(8, navigator.hardwareConcurrency || 2));
      var check = { level: level, seconds: seconds, scriptPath: scriptPath, mapPath: mapPath, workers: [],
        reported: 0, broken: new Uint8Array(level.length - 1), visited: new Uint8Array(level.length - 1),
        output: '', done: false, started: performance.now(), progress: 1 };
      var id = nextId++;
      checks[id] = check;
      for (var i = 0; i < count; i++) {
        var w = new Worker('solver_worker.js');
        w.onmessage = function (e) { take(check, e.data); };
        w.onerror = function (e) { e.preventDefault(); take(check, { kind: 'failed' }); };
        check.workers.push(w);
      }
      check.workers.forEach(function (w, i) {
        w.postMessage({ kind: 'share', level: level, index: i, count: count, seconds: seconds,
          randomState: randomState, levelName: levelName });
      });
      return id;
    },
    // What the check has said since the last call; null once it has ended and all is read.
    read: function (id) {
      var check = checks[id];
      if (!check) return null;
      var elapsed = (performance.now() - check.started) / 1000;
      if (!check.done && elapsed >= check.progress) {
        check.output += 'progress ' + Math.round(elapsed) + '\n';
        check.progress = Math.floor(elapsed) + 1;
      }
      if (check.done && check.output === '') {
        delete checks[id];
        return null;
      }
      var text = check.output;
      check.output = '';
      return text;
    },
    end: function (id) {
      var check = checks[id];
      if (!check) return;
      check.done = true;
      check.workers.forEach(function (w) { w.terminate(); });
      delete checks[id];
    },
  };
})();
