// The organisation's pages as the client shows them: one application that routes on the part of the address
// after "#" ("#/conferences?token=...&lang=en"). Values are read from that part; every value from the server or
// the address reaches the page as text (textContent), never as markup.
(function (global) {
  'use strict';

  var doc = global.document;
  var state = { route: '', args: [], query: {}, user: null, loaded: false };

  // ---- address --------------------------------------------------------------------------------------------

  function decode(text) {
    try {
      return decodeURIComponent(text);
    } catch (e) {
      return text;
    }
  }

  // The client inserts values as they stand, so the query is split by hand: "&" between pairs (an empty pair is
  // skipped), the first "=" between key and value, and no "+" turned into a blank.
  function parseHash(hash) {
    var text = hash.charAt(0) === '#' ? hash.substring(1) : hash;
    var q = text.indexOf('?');
    var path = q < 0 ? text : text.substring(0, q);
    var query = {};
    (q < 0 ? '' : text.substring(q + 1)).split('&').forEach(function (pair) {
      if (!pair) {
        return;
      }
      var eq = pair.indexOf('=');
      var key = decode(eq < 0 ? pair : pair.substring(0, eq));
      if (!(key in query)) {
        query[key] = eq < 0 ? '' : decode(pair.substring(eq + 1));
      }
    });
    var parts = path.split('/').filter(function (p) { return p.length > 0; }).map(decode);
    return { route: parts[0] || '', args: parts.slice(1), query: query };
  }

  // ---- building blocks ------------------------------------------------------------------------------------

  function el(tag, attrs, children) {
    var node = doc.createElement(tag);
    Object.keys(attrs || {}).forEach(function (k) {
      if (k === 'text') {
        node.textContent = attrs[k];
      } else if (k === 'onclick') {
        node.addEventListener('click', attrs[k]);
      } else if (k === 'className') {
        node.className = attrs[k];
      } else {
        node.setAttribute(k, attrs[k]);
      }
    });
    (children || []).forEach(function (c) {
      if (c) {
        node.appendChild(typeof c === 'string' ? doc.createTextNode(c) : c);
      }
    });
    return node;
  }

  function t(key, values) {
    return global.QvText.get(state.query.lang, key, values);
  }

  function main() {
    return doc.getElementById('main');
  }

  function show(nodes) {
    var m = main();
    while (m.firstChild) {
      m.removeChild(m.firstChild);
    }
    nodes.forEach(function (n) { m.appendChild(n); });
  }

  function notice(text, kind) {
    var box = doc.getElementById('notice');
    box.textContent = text;
    box.className = 'notice ' + (kind || 'info');
    box.hidden = !text;
  }

  function log(text) {
    global.QvBridge.call('webLog', '[' + (state.route || 'page') + '] ' + text);
  }

  // Tells the host the page is up, once per load.
  function created() {
    if (!state.loaded) {
      state.loaded = true;
      global.QvBridge.call('pageCreated');
    }
  }

  // ---- server -----------------------------------------------------------------------------------------------

  // quiet: a side call (the page title) that does not report an expired token itself; the page's own
  // calls do, once.
  function api(path, params, body, quiet) {
    var query = Object.keys(params || {}).map(function (k) {
      return encodeURIComponent(k) + '=' + encodeURIComponent(params[k]);
    });
    query.push('token=' + encodeURIComponent(state.query.token || ''));
    var init = { method: body ? 'POST' : 'GET', headers: {}, cache: 'no-store' };
    if (body) {
      init.headers['Content-Type'] = 'application/json';
      init.body = JSON.stringify(body);
    }
    return global.fetch('/stub/api/' + path + '?' + query.join('&'), init).then(function (res) {
      return res.json().catch(function () { return {}; }).then(function (data) {
        if (res.status === 401) {
          if (!quiet) {
            expired();
          }
          throw new Error('expired');
        }
        if (!res.ok) {
          throw new Error(data.error || ('HTTP ' + res.status));
        }
        return data;
      });
    });
  }

  // The server no longer takes the token: the client is asked for a new one and reloads the page with it.
  function expired() {
    log('token refused by the server');
    global.QvBridge.call('tokenExpired');
    show([el('div', { className: 'empty' }, [
      el('h2', { text: t('expiredTitle') }),
      el('p', { text: t('expiredText') })
    ])]);
    notice('');
    created();
  }

  function failed(err) {
    if (err && err.message === 'expired') {
      return;
    }
    log('failed: ' + (err && err.message));
    show([el('div', { className: 'empty' }, [
      el('h2', { text: t('failedTitle') }),
      el('p', { text: err && err.message ? err.message : '' }),
      el('button', { className: 'secondary', text: t('retry'), onclick: render })
    ])]);
    created();
  }

  function setTitle(page) {
    api('page', { name: page }, null, true).then(function (data) {
      if (typeof data.title === 'string') {
        doc.title = data.title;
      }
    }).catch(function () { /* the default title stays */ });
  }

  function loadUser() {
    return api('me').then(function (user) {
      state.user = user;
      showUser(user.displayName);
      return user;
    });
  }

  function showUser(name) {
    var who = doc.getElementById('user');
    who.textContent = name || '';
    who.hidden = !name;
  }

  function heading(text, extra) {
    return el('div', { className: 'heading' }, [el('h1', { text: text })].concat(extra || []));
  }

  function badge(text, kind) {
    return el('span', { className: 'badge ' + (kind || ''), text: text });
  }

  function avatar(url, name) {
    return el('img', { className: 'avatar', src: url, alt: name || '' });
  }

  // ---- meetings ---------------------------------------------------------------------------------------------

  function renderConferences() {
    setTitle('conferences');
    // The portal's pages open in the system browser, where there is no client to join through.
    var path = global.location.pathname;
    var portal = path.indexOf('/webapp/') !== 0 && path.indexOf('/mobile/') !== 0;
    return loadUser().then(function () { return api('meetings'); }).then(function (data) {
      var start = el('button', {
        className: 'primary', text: t('startNow'), onclick: function () {
          global.QvBridge.call('oneKeyJoin', JSON.stringify({ numericId: '' }));
        }
      });
      // No number: the client asks for one (and a password) in its own join dialog.
      var joinByNumber = el('button', {
        className: 'secondary', text: t('joinByNumber'), onclick: function () {
          global.QvBridge.call('joinConf', '', '');
        }
      });
      var rows = data.meetings.map(function (m) {
        var badges = [];
        if (m.isHost) { badges.push(badge(t('host'), 'host')); }
        if (m.hasPassword) { badges.push(badge(t('password'))); }
        if (m.webinar) { badges.push(badge(t('webinar'))); }
        if (m.waitingRoom) { badges.push(badge(t('waitingRoom'))); }
        var actions = [el('button', {
          className: 'primary', text: t('join'), onclick: function () {
            global.QvBridge.call('joinConf', m.number, '');
          }
        })];
        if (m.isHost) {
          actions.push(el('button', {
            className: 'secondary', text: t('start'), onclick: function () {
              global.QvBridge.call('oneKeyJoin', JSON.stringify({ numericId: m.number }));
            }
          }));
        }
        return el('li', { className: 'card meeting', 'data-number': m.number }, [
          el('div', { className: 'grow' }, [
            el('div', { className: 'title', text: m.title }),
            el('div', { className: 'meta', text: t('meetingLine', { number: m.number, host: m.host }) }),
            el('div', { className: 'badges' }, badges)
          ]),
          portal ? null : el('div', { className: 'actions' }, actions)
        ]);
      });
      show([
        heading(t('meetings'), portal ? [] : [joinByNumber, start]),
        rows.length ? el('ul', { className: 'list' }, rows)
          : el('div', { className: 'empty' }, [el('p', { text: t('noMeetings') })]),
        el('p', { className: 'footer' }, [el('a', {
          href: '#', text: t('help'), onclick: function (e) {
            e.preventDefault();
            global.QvBridge.call('openBrowser', JSON.stringify({ url: global.location.origin + '/help' }));
          }
        })])
      ]);
    });
  }

  // ---- contacts ---------------------------------------------------------------------------------------------

  function renderContacts() {
    setTitle('contacts');
    return loadUser().then(function () { return api('contacts'); }).then(function (data) {
      var rows = data.contacts.map(function (c) {
        var picture = global.location.origin + c.picture;
        return el('li', { className: 'card contact', 'data-user': String(c.userId) }, [
          avatar(picture, c.displayName),
          el('div', { className: 'grow' }, [
            el('div', { className: 'title', text: c.displayName }),
            el('div', { className: 'meta', text: [c.dept, c.email].filter(Boolean).join(' · ') })
          ]),
          el('div', { className: 'actions' }, [
            c.email ? el('button', {
              className: 'secondary', text: t('email'), onclick: function () {
                global.QvBridge.call('sendEmail', 'mailto:' + c.email);
              }
            }) : null,
            el('button', {
              className: 'primary', text: t('call'), onclick: function () {
                // The user id travels as a JSON number, as the client reads it.
                global.QvBridge.call('p2pCall', JSON.stringify({
                  userId: Number(c.userId), displayName: c.displayName, imageUrl: picture
                }));
              }
            })
          ])
        ]);
      });
      show([
        heading(t('contacts')),
        rows.length ? el('ul', { className: 'list' }, rows)
          : el('div', { className: 'empty' }, [el('p', { text: t('noContacts') })])
      ]);
    });
  }

  // ---- in-meeting pages -------------------------------------------------------------------------------------

  function loadConference() {
    var params = {};
    if (state.query.confId) {
      params.confId = state.query.confId;
    } else {
      params.numericId = state.query.numericId || '';
    }
    return loadUser().then(function () { return api('conference', params); });
  }

  function act(conf, action) {
    action.number = conf.number;
    return api('conference/action', null, action);
  }

  function meetingHeader(conf) {
    return el('div', { className: 'meeting-head' }, [
      el('div', { className: 'title', text: conf.title }),
      el('div', { className: 'meta', text: t('meetingNumber', { number: conf.number }) })
    ]);
  }

  // How often the attendee page asks again: the meeting mutes and unmutes people while it is open.
  var kConfControlRefreshMs = 1000;
  var confControlTimer = null;

  function showMic(p, status, button) {
    status.textContent = p.muted ? t('muted') : t('speaking');
    status.className = 'status ' + (p.muted ? 'mic-off' : 'mic-on');
    button.textContent = p.muted ? t('unmute') : t('mute');
  }

  function followConference(rows) {
    if (confControlTimer) {
      global.clearInterval(confControlTimer);
      confControlTimer = null;
    }
    confControlTimer = global.setInterval(function () {
      if (state.route !== 'confControl') {
        global.clearInterval(confControlTimer);
        confControlTimer = null;
        return;
      }
      loadConference().then(function (conf) {
        conf.participants.forEach(function (fresh) {
          var row = rows[String(fresh.deviceId)];
          // A row whose button is at work keeps what the host asked until the answer comes.
          if (row && !row.button.disabled && row.p.muted !== fresh.muted) {
            row.p.muted = fresh.muted;
            showMic(row.p, row.status, row.button);
          }
        });
      }).catch(function () { });
    }, kConfControlRefreshMs);
  }

  function renderConfControl() {
    setTitle('confControl');
    return loadConference().then(function (conf) {
      var byDevice = {};
      var rows = conf.participants.map(function (p) {
        var status = el('span', { className: 'status' });
        var button = el('button', { className: 'secondary' });
        showMic(p, status, button);
        byDevice[String(p.deviceId)] = { p: p, status: status, button: button };
        button.addEventListener('click', function () {
          var want = !p.muted;
          button.disabled = true;
          act(conf, { do: 'mute', deviceId: p.deviceId, muted: want }).then(function () {
            p.muted = want;
            showMic(p, status, button);
            notice(t(want ? 'mutedNotice' : 'unmutedNotice', { name: p.name }), 'ok');
          }).catch(function (err) {
            notice(err.message, 'error');
          }).then(function () { button.disabled = false; });
        });
        return el('li', { className: 'card participant', 'data-device': String(p.deviceId) }, [
          el('div', { className: 'grow' }, [
            el('div', { className: 'title', text: p.name }),
            el('div', { className: 'meta' }, [status, p.present ? null : badge(t('notJoined'))])
          ]),
          el('div', { className: 'actions' }, [button])
        ]);
      });
      show([heading(t('attendees')), meetingHeader(conf), el('ul', { className: 'list' }, rows)]);
      followConference(byDevice);
    });
  }

  function renderInvite() {
    setTitle('sc');
    return loadConference().then(function (conf) {
      return api('contacts').then(function (data) {
        var boxes = data.contacts.map(function (c) {
          var box = el('input', { type: 'checkbox', value: String(c.userId) });
          return { contact: c, box: box, row: el('label', { className: 'card pick' }, [box, ' ', c.displayName]) };
        });
        var send = el('button', { className: 'primary', text: t('sendInvite') });
        send.addEventListener('click', function () {
          var picked = boxes.filter(function (b) { return b.box.checked; });
          if (!picked.length) {
            notice(t('pickSomeone'), 'error');
            return;
          }
          act(conf, {
            do: 'invite', userIds: picked.map(function (b) { return Number(b.contact.userId); }),
            names: picked.map(function (b) { return b.contact.displayName; })
          }).then(function () {
            notice(t('invited', { count: picked.length }), 'ok');
            picked.forEach(function (b) { b.box.checked = false; });
          }).catch(function (err) { notice(err.message, 'error'); });
        });
        show([heading(t('invite')), meetingHeader(conf),
          el('div', { className: 'list' }, boxes.map(function (b) { return b.row; })),
          el('div', { className: 'bar' }, [send])]);
      });
    });
  }

  function renderSubConf() {
    setTitle('subconf');
    return loadConference().then(function (conf) {
      var count = el('select', {}, [2, 3, 4].map(function (n) {
        return el('option', { value: String(n), text: t('groupsOf', { count: n }) });
      }));
      var groupsBox = el('div', { className: 'groups' });
      var make = el('button', { className: 'primary', text: t('makeGroups') });
      make.addEventListener('click', function () {
        var n = Number(count.value);
        var groups = [];
        for (var i = 0; i < n; ++i) {
          groups.push([]);
        }
        conf.participants.forEach(function (p, i) { groups[i % n].push(p.name); });
        act(conf, { do: 'subconf', groups: groups }).then(function () {
          while (groupsBox.firstChild) {
            groupsBox.removeChild(groupsBox.firstChild);
          }
          groups.forEach(function (g, i) {
            groupsBox.appendChild(el('div', { className: 'card group' }, [
              el('div', { className: 'title', text: t('groupName', { n: i + 1 }) }),
              el('div', { className: 'meta', text: g.join(', ') || '—' })
            ]));
          });
          notice(t('groupsMade', { count: n }), 'ok');
        }).catch(function (err) { notice(err.message, 'error'); });
      });
      conf.participants.forEach(function (p) {
        groupsBox.appendChild(el('div', { className: 'card group' }, [
          el('div', { className: 'title', text: p.name }),
          el('div', { className: 'meta', text: t('notGrouped') })
        ]));
      });
      show([heading(t('grouping')), meetingHeader(conf), el('div', { className: 'bar' }, [count, make]), groupsBox]);
    });
  }

  function renderRecording() {
    setTitle('recording');
    return loadConference().then(function (conf) {
      var status = el('div', { className: 'recording-state' });
      var button = el('button', { className: 'primary' });
      function update() {
        status.textContent = conf.recording ? t('recordingOn') : t('recordingOff');
        status.className = 'recording-state ' + (conf.recording ? 'on' : 'off');
        button.textContent = conf.recording ? t('stopRecording') : t('startRecording');
      }
      button.addEventListener('click', function () {
        var want = !conf.recording;
        act(conf, { do: 'recording', on: want }).then(function () {
          conf.recording = want;
          update();
          notice(want ? t('recordingStarted') : t('recordingStopped'), 'ok');
        }).catch(function (err) { notice(err.message, 'error'); });
      });
      update();
      show([heading(t('recording')), meetingHeader(conf), el('div', { className: 'card' }, [status, button])]);
    });
  }

  // ---- voting -----------------------------------------------------------------------------------------------

  function renderVoting() {
    setTitle('voting');
    var id = state.args[0] || '';
    return loadUser().then(function () { return api('vote/' + encodeURIComponent(id)); }).then(function (vote) {
      var inputs = vote.options.map(function (o, i) {
        var input = el('input', { type: vote.multiple ? 'checkbox' : 'radio', name: 'choice', value: String(i) });
        return { input: input, row: el('label', { className: 'card pick' }, [input, ' ', o]) };
      });
      var submit = el('button', { className: 'primary', text: t('submitVote') });
      submit.addEventListener('click', function () {
        var choices = inputs.filter(function (x) { return x.input.checked; }).map(function (x) {
          return Number(x.input.value);
        });
        if (!choices.length) {
          notice(t('pickOption'), 'error');
          return;
        }
        submit.disabled = true;
        api('vote/' + encodeURIComponent(id), null, { choices: choices }).then(function () {
          inputs.forEach(function (x) { x.input.disabled = true; });
          notice(t('voted'), 'ok');
        }).catch(function (err) {
          submit.disabled = false;
          notice(err.message, 'error');
        });
      });
      show([heading(t('voting')),
        el('div', { className: 'meeting-head' }, [el('div', { className: 'title', text: vote.title || vote.id }),
          el('div', { className: 'meta', text: vote.multiple ? t('pickMany') : t('pickOne') })]),
        el('div', { className: 'list' }, inputs.map(function (x) { return x.row; })),
        el('div', { className: 'bar' }, [submit])]);
    });
  }

  // ---- portal -----------------------------------------------------------------------------------------------

  function renderDashboard() {
    setTitle('dashboard');
    return loadUser().then(function (user) {
      var rows = [['account', user.username], ['organisation', user.org], ['department', user.dept],
        ['emailAddress', user.email], ['role', user.role]].filter(function (r) { return r[1]; });
      show([heading(t('dashboard')), el('div', { className: 'card profile' }, [
        avatar(global.location.origin + user.picture, user.displayName),
        el('div', { className: 'grow' }, [el('div', { className: 'title', text: user.displayName })].concat(
          rows.map(function (r) { return el('div', { className: 'meta', text: t(r[0]) + ': ' + r[1] }); })))
      ])]);
    });
  }

  var routes = {
    conferences: renderConferences,
    confControl: renderConfControl,
    contacts: renderContacts,
    voting: renderVoting,
    sc: renderInvite,
    subconf: renderSubConf,
    recording: renderRecording,
    dashboard: renderDashboard,
    login: renderConferences
  };

  function render() {
    var parsed = parseHash(global.location.hash || '');
    state.route = parsed.route;
    state.args = parsed.args;
    state.query = parsed.query;
    // The old address form has no "#": its query is the page's own.
    if (!state.route && global.location.search) {
      state.query = parseHash('#' + global.location.search).query;
      state.route = 'conferences';
    }
    doc.documentElement.lang = global.QvText.isChinese(state.query.lang) ? 'zh-CN' : 'en';
    doc.body.classList.toggle('mobile', global.location.pathname.indexOf('/mobile/') === 0);
    doc.getElementById('brand').textContent = t('brand');
    notice('');
    var page = routes[state.route];
    if (!page) {
      show([el('div', { className: 'empty' }, [el('h2', { text: t('unknownPage') })])]);
      created();
      return;
    }
    show([el('div', { className: 'loading', text: t('loading') })]);
    page().then(created, failed);
  }

  // Called by the client.
  global.onRefresh = function () {
    render();
  };
  global.updateLoginUser = function (name) {
    showUser(name);
  };

  doc.addEventListener('DOMContentLoaded', function () {
    global.QvBridge.start();
    // A host that navigates to another page of this application changes only the part after "#": the
    // document stays, so the new page reports itself created again.
    global.addEventListener('hashchange', function () {
      state.loaded = false;
      render();
    });
    render();
  });

  global.QvApp = { parseHash: parseHash };
})(window);
