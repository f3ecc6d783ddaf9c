// Tramel's side in the browser. Through the helper program that the browser starts for it (the native
// messaging host "marquil.tramel") it answers Tramel's questions: which page the browser shows, open an
// address, save the shown page into a file. And it sends pages and links to Tramel, which imports them as
// if they had been dropped on its window.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const HOST = "marquil.tramel";
const WEB_ADDRESS = /^(https?|ftp):\/\//i;
const text = (name, ...values) => api.i18n.getMessage(name, values);

let port = null;

// The toolbar button tells when the helper went or could not start (not installed, say), and why; the
// next try to reach it clears that.
function showHelperMissing(reason) {
  api.action.setBadgeText({ text: reason === null ? "" : "!" });
  api.action.setTitle({ title: reason === null ? text("sendPage") : text("helperMissing", reason) });
}

// An open port keeps the helper, and with it the browser link, running; it is opened whenever this
// script starts and again after the helper went.
function helper() {
  if (port) return port;
  showHelperMissing(null);
  port = api.runtime.connectNative(HOST);
  port.onMessage.addListener((message) => {
    answer(message).then(
      (reply) => port?.postMessage({ id: message.id, ...reply }),
      (error) => port?.postMessage({ id: message.id, error: String(error?.message ?? error) }));
  });
  port.onDisconnect.addListener((gone) => {
    const reason = gone.error?.message ?? api.runtime.lastError?.message ?? "";
    console.warn("Tramel: the helper ended:", reason);
    showHelperMissing(reason);
    port = null;
  });
  return port;
}

async function activeTab() {
  const [tab] = await api.tabs.query({ active: true, lastFocusedWindow: true });
  if (!tab) throw new Error("the browser shows no tab");
  return tab;
}

// The page as the browser shows it, with its document type, and the character set it was read in.
function capturePage() {
  const type = document.doctype ? new XMLSerializer().serializeToString(document.doctype) + "\n" : "";
  return { html: type + document.documentElement.outerHTML, charset: document.characterSet };
}

async function runInTab(tab, func, args = [], frameId = undefined) {
  const target = frameId === undefined ? { tabId: tab.id } : { tabId: tab.id, frameIds: [frameId] };
  const [result] = await api.scripting.executeScript({ target, func, args });
  return result?.result;
}

async function answer(message) {
  switch (message.request) {
    case "windowInfo": {
      const tab = await activeTab();
      return { address: tab.url ?? "", title: tab.title ?? "" };
    }
    case "open":
      await api.tabs.create({ url: message.url });
      return { ok: true };
    case "activate": {
      const tab = await activeTab();
      await api.windows.update(tab.windowId, { focused: true });
      return { ok: true };
    }
    case "save": {
      const page = await runInTab(await activeTab(), capturePage);
      if (!page) throw new Error("the page cannot be read");
      return page;
    }
    default:
      throw new Error("unknown request " + message.request);
  }
}

// The links inside the selection, or all links of the page when nothing is selected; each once.
function pageLinks() {
  const selection = getSelection();
  const chosen = selection && !selection.isCollapsed
    ? [...document.links].filter((link) => selection.containsNode(link, true))
    : [...document.links];
  const seen = new Set();
  return chosen
    .map((link) => ({ url: link.href, title: link.textContent.trim() || link.href }))
    .filter((link) => !seen.has(link.url) && seen.add(link.url));
}

// The text of the frame's first link to `address`.
function textOfLink(address) {
  return [...document.links].find((link) => link.href === address)?.textContent.trim() ?? "";
}

function focusedLink() {
  const link = document.activeElement?.closest?.("a[href]");
  return link ? { url: link.href, title: link.textContent.trim() || link.href } : null;
}

// Whether the user lets the cookies of `site` go to Tramel: asked once in a small window of the
// extension, the answer kept. Closing the window without an answer is a no, asked again next time.
async function mayHandOverCookies(site) {
  const key = "cookies:" + site;
  const kept = await api.storage.local.get(key);
  if (key in kept) return kept[key];
  const answer = await askInWindow(site);
  if (answer !== undefined) await api.storage.local.set({ [key]: answer });
  return answer === true;
}

function askInWindow(site) {
  return new Promise((resolve) => {
    let asking = null;
    const answered = (message) => {
      if (message?.site !== site || typeof message.cookieAnswer !== "boolean") return;
      finish(message.cookieAnswer);
    };
    const closed = (windowId) => {
      if (windowId === asking) finish(undefined);
    };
    const finish = (answer) => {
      api.runtime.onMessage.removeListener(answered);
      api.windows.onRemoved.removeListener(closed);
      if (answer !== undefined && asking !== null) api.windows.remove(asking).catch(() => {});
      resolve(answer);
    };
    api.runtime.onMessage.addListener(answered);
    api.windows.onRemoved.addListener(closed);
    api.windows.create({
      url: api.runtime.getURL("ask.html?site=" + encodeURIComponent(site)),
      type: "popup", width: 480, height: 240,
    }).then((made) => { asking = made.id; }, () => finish(undefined));
  });
}

// The cookies the browser would send to the page's site: those for its address and those of its host.
async function siteCookies(address) {
  const host = new URL(address).hostname;
  const found = [...await api.cookies.getAll({ url: address }), ...await api.cookies.getAll({ domain: host })];
  const seen = new Set();
  return found
    .filter((c) => !seen.has(c.name + ";" + c.domain + ";" + c.path) && seen.add(c.name + ";" + c.domain + ";" + c.path))
    .map((c) => ({
      name: c.name, value: c.value, domain: c.domain, hostOnly: c.hostOnly, path: c.path,
      secure: c.secure, expires: c.session ? 0 : Math.floor(c.expirationDate ?? 0),
    }));
}

function send(links, cookies = []) {
  const web = links.filter((link) => WEB_ADDRESS.test(link.url));
  if (web.length) helper().postMessage({ send: { links: web, cookies } });
}

async function sendPage(tab) {
  if (!WEB_ADDRESS.test(tab.url ?? "")) return;
  const site = new URL(tab.url).hostname;
  const cookies = (await mayHandOverCookies(site)) ? await siteCookies(tab.url) : [];
  send([{ url: tab.url, title: tab.title || tab.url }], cookies);
}

async function sendLinks(tab) {
  send((await runInTab(tab, pageLinks)) ?? []);
}

// The link of a right click with its text, which Firefox tells with the click and Chromium does not: there
// it is read from the frame, and where that cannot be read the address is the title.
async function sendClickedLink(info, tab) {
  const read = () => runInTab(tab, textOfLink, [info.linkUrl], info.frameId).catch(() => "");
  const title = info.linkText || (await read()) || info.selectionText || info.linkUrl;
  send([{ url: info.linkUrl, title }]);
}

async function sendFocusedLink(tab) {
  const link = await runInTab(tab, focusedLink);
  if (link) send([link]);
}

function report(work) {
  return work.catch((error) => console.warn("Tramel:", error?.message ?? error));
}

// The menu's entries show only where they can do something: on web pages, and on links to web addresses.
const WEB_PATTERNS = ["http://*/*", "https://*/*", "ftp://*/*"];

api.runtime.onInstalled.addListener(() => {
  api.contextMenus.removeAll(() => {
    const onPages = { documentUrlPatterns: WEB_PATTERNS };
    api.contextMenus.create({ id: "send-page", title: text("sendPage"), contexts: ["page", "frame"], ...onPages });
    api.contextMenus.create({ id: "send-link", title: text("sendLink"), contexts: ["link"],
                              targetUrlPatterns: WEB_PATTERNS });
    api.contextMenus.create({ id: "send-links", title: text("sendLinks"), contexts: ["page", "selection"],
                              ...onPages });
  });
});

// What an entry of the right-click menu does; named so that the end-to-end tests, which cannot open a
// menu in a browser without a screen, reach the very function the menu calls.
function menuClicked(info, tab) {
  if (info.menuItemId === "send-page") return report(sendPage(tab));
  if (info.menuItemId === "send-links") return report(sendLinks(tab));
  if (info.menuItemId === "send-link") return report(sendClickedLink(info, tab));
  return Promise.resolve();
}

api.contextMenus.onClicked.addListener(menuClicked);

api.commands.onCommand.addListener((command, tab) => {
  report((async () => {
    const shown = tab ?? await activeTab();
    if (command === "send-page") await sendPage(shown);
    if (command === "send-links") await sendLinks(shown);
    if (command === "send-link") await sendFocusedLink(shown);
  })());
});

api.action.onClicked.addListener((tab) => report(sendPage(tab)));
api.runtime.onStartup.addListener(helper);
helper();
