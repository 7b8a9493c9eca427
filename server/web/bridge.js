// The page's side of the client's script bridge. The page finds its host once: Qt WebChannel (the object
// "qtWebObj"), the message transport ("method$arguments" posted to window.chrome.webview), or none (an ordinary
// browser, where calls are only written to the console). Calls made before the host is known wait for it.
(function (global) {
  'use strict';

  var host = null;
  var qtObj = null;
  var waiting = [];
  var readyHandlers = [];

  function send(method, args) {
    if (host === 'qt') {
      if (typeof qtObj[method] === 'function') {
        qtObj[method].apply(qtObj, args);
      } else if (global.console) {
        global.console.warn('the host has no method ' + method);
      }
    } else if (host === 'webview') {
      var text;
      if (method === 'joinConf') {
        text = JSON.stringify({ confNumber: String(args[0] || ''), confPassword: String(args[1] || '') });
      } else {
        text = args.length ? String(args[0]) : null;
      }
      global.chrome.webview.postMessage(text === null ? method : method + '$' + text);
    } else if (global.console) {
      global.console.log('[no host] ' + method + (args.length ? ' ' + args.join(' ') : ''));
    }
  }

  function ready(kind) {
    host = kind;
    var calls = waiting;
    waiting = [];
    calls.forEach(function (c) { send(c[0], c[1]); });
    readyHandlers.forEach(function (f) { f(kind); });
    readyHandlers = [];
  }

  function start() {
    if (host !== null) {
      return;
    }
    if (global.qt && global.qt.webChannelTransport && typeof global.QWebChannel === 'function') {
      new global.QWebChannel(global.qt.webChannelTransport, function (channel) {
        qtObj = channel.objects.qtWebObj || null;
        ready(qtObj ? 'qt' : 'none');
      });
    } else if (global.chrome && global.chrome.webview && typeof global.chrome.webview.postMessage === 'function') {
      ready('webview');
    } else {
      ready('none');
    }
  }

  global.QvBridge = {
    start: start,
    // QvBridge.call('joinConf', number, password), QvBridge.call('p2pCall', jsonText), ...
    call: function (method) {
      var args = Array.prototype.slice.call(arguments, 1);
      if (host === null) {
        waiting.push([method, args]);
      } else {
        send(method, args);
      }
    },
    onReady: function (f) {
      if (host !== null) {
        f(host);
      } else {
        readyHandlers.push(f);
      }
    },
    hostKind: function () { return host; }
  };
})(window);
