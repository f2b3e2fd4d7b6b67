// A test program in the page of tests/web/page-test.html: it finds its files where the tests look
// for them (the data folder, the source's test files), and the page learns its exit status.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['DORIM_DATA_DIR'] = '/data';
  ENV['DORIM_SOURCE_DIR'] = '/source';
});
Module['onExit'] = function (status) {
  window.dorimTestExit = status;
};
Module['onAbort'] = function (what) {
  console.error('the test program aborted: ' + what);
  window.dorimTestExit = 134;
};
