// Sign-in pages of outside account providers (WeChat by QR code, Varnok by account form). Whether the sign-in
// completes is the scenario's choice, given to the page by the server in the body's data attributes.
(function (global) {
  'use strict';

  var doc = global.document;

  function lang() {
    var m = /[?&#]lang=([a-z]+)/.exec(global.location.href);
    if (m) {
      return m[1];
    }
    return (global.navigator.language || '').indexOf('zh') === 0 ? 'cn' : 'en';
  }

  function t(key) {
    return global.QvText.get(lang(), key);
  }

  function notice(text, kind) {
    var box = doc.getElementById('notice');
    box.textContent = text;
    box.className = 'notice ' + kind;
    box.hidden = false;
  }

  // A picture that looks like a QR code, drawn from the code so it differs per sign-in.
  function drawCode(box, seed) {
    var n = 25;
    var hash = 2166136261;
    for (var i = 0; i < seed.length; ++i) {
      hash = Math.imul(hash ^ seed.charCodeAt(i), 16777619) >>> 0;
    }
    function finder(x, y) {
      var inX = x < 7 || x >= n - 7, inY = y < 7 || y >= n - 7;
      if (!(inX && inY) || (x >= n - 7 && y >= n - 7)) {
        return -1;
      }
      var fx = x < 7 ? x : x - (n - 7), fy = y < 7 ? y : y - (n - 7);
      var ring = Math.min(fx, fy, 6 - fx, 6 - fy);
      return ring === 1 ? 0 : 1;
    }
    for (var y = 0; y < n; ++y) {
      for (var x = 0; x < n; ++x) {
        var f = finder(x, y);
        hash = Math.imul(hash ^ (x * 31 + y), 16777619) >>> 0;
        var dark = f >= 0 ? f === 1 : (hash & 4) !== 0;
        var cell = doc.createElement('span');
        cell.className = dark ? 'dark' : '';
        box.appendChild(cell);
      }
    }
    box.hidden = false;
  }

  doc.addEventListener('DOMContentLoaded', function () {
    var data = doc.body.dataset;
    var wechat = data.provider === 'wechat';
    var go = doc.getElementById('go');
    doc.getElementById('title').textContent = wechat ? t('wechatTitle') : t('varnokTitle');
    if (wechat) {
      doc.getElementById('hint').textContent = t('wechatScan');
      drawCode(doc.getElementById('qr'), data.code + data.detail);
      go.textContent = t('confirmLogin');
    } else {
      doc.getElementById('form').hidden = false;
      doc.getElementById('userLabel').textContent = t('varnokUser');
      doc.getElementById('passwordLabel').textContent = t('varnokPassword');
      go.textContent = t('signIn');
    }
    go.addEventListener('click', function () {
      var ok = data.result === 'confirm';
      go.disabled = true;
      if (wechat) {
        if (ok) {
          global.QvBridge.call('authInfo', JSON.stringify({ appid: data.appid, code: data.code }));
        }
      } else {
        global.QvBridge.call('tpLoginResult', JSON.stringify({
          errorno: ok ? '0' : '1', thirdPartyName: data.provider, code: ok ? data.code : ''
        }));
      }
      notice(ok ? t('loginDone') : t('loginFailed'), ok ? 'ok' : 'error');
    });
    global.QvBridge.start();
    global.QvBridge.call('pageCreated');
  });

  global.onRefresh = function () {
    global.location.reload();
  };
  global.updateLoginUser = function () { /* nobody is signed in on these pages */ };
})(window);
