// Emscripten's getenv reads only its own ENV table: under node it starts as the process's
// environment, so tests find their assets and temporary folders as natively.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process === 'object' && process.env) Object.assign(ENV, process.env);
});
