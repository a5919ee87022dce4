// The node build runs like the native executable: on the real disk
// (NODERAWFS) and with the shell's environment (RICOCHET_CONTENT, HOME).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  Object.assign(ENV, process.env);
});
