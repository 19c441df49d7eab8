// The clear check's Web Worker (built before solver_worker.js's own code): the page posts one
// request a message, {kind: 'share', level, index, count, seconds, randomState, levelName} or
// {kind: 'noWay', level, seconds, broken, visited}; the program's functions post the answers.
// Requests that come before the WebAssembly is ready wait for it.
var solverRequests = [];
var solverReady = false;

function solverBytes(bytes) {
  var p = _malloc(bytes.length);
  HEAPU8.set(bytes, p);
  return p;
}

function solverTake(m) {
  var level = solverBytes(m.level);
  if (m.kind === 'share') {
    var name = solverBytes(new TextEncoder().encode(m.levelName + '\0'));
    _searchLevelShare(level, m.index, m.count, m.seconds, m.randomState, name);
    _free(name);
  } else if (m.kind === 'noWay') {
    var broken = solverBytes(m.broken), visited = solverBytes(m.visited);
    _answerNoWayFound(level, m.seconds, broken, visited);
    _free(broken);
    _free(visited);
  }
  _free(level);
}

self.onmessage = function (e) {
  if (solverReady) solverTake(e.data);
  else solverRequests.push(e.data);
};

Module['onRuntimeInitialized'] = function () {
  solverReady = true;
  while (solverRequests.length) solverTake(solverRequests.shift());
};
