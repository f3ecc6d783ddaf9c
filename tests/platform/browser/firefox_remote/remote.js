// A page that only the Firefox end-to-end test adds to the extension: Firefox has no driver here, so this
// page, opened with the browser, carries out the test's steps with the extension's own rights. It asks the
// test's server for the next step ("/remote/next", held open until there is one) and reports how it went
// ("/remote/done?ok" or the error). Steps: show an address in the site's tab, check that the menu's
// entries were made, call the extension's menu handler for that tab as the right-click menu calls it (a
// browser without a screen shows no menu), and answer the cookie question as its window's buttons do.
"use strict";

const server = new URLSearchParams(location.search).get("server");
let siteTab = null;

// The tab once it shows `address` completely loaded.
function shown(tabId, address) {
  return new Promise((resolve) => {
    const check = (tab) => {
      if (tab.status !== "complete" || tab.url !== address) return;
      browser.tabs.onUpdated.removeListener(updated);
      resolve(tab);
    };
    const updated = (id, change, tab) => id === tabId && check(tab);
    browser.tabs.onUpdated.addListener(updated);
    browser.tabs.get(tabId).then(check);
  });
}

async function show(address) {
  siteTab = siteTab ? await browser.tabs.update(siteTab.id, { url: address, active: true })
                    : await browser.tabs.create({ url: address, active: true });
  siteTab = await shown(siteTab.id, address);
}

async function questionShown(site) {
  const page = browser.runtime.getURL("ask.html?site=" + encodeURIComponent(site));
  for (let tries = 0; tries < 100; tries++) {
    const tabs = await browser.tabs.query({});
    if (tabs.some((tab) => tab.url === page)) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error("the cookie question did not show");
}

async function carryOut(step) {
  if (step.show) return show(step.show);
  // Updating a menu entry that does not exist fails.
  if (step.menuEntries) return Promise.all(step.menuEntries.map((id) => browser.contextMenus.update(id, {})));
  if (step.menu) {
    const background = await browser.runtime.getBackgroundPage();
    // Not awaited: "Send this page" waits for the cookie question, which a later step answers.
    background.menuClicked(step.menu, siteTab);
    return;
  }
  if (step.answerCookies) {
    await questionShown(step.answerCookies);
    await browser.runtime.sendMessage({ cookieAnswer: true, site: step.answerCookies });
  }
}

(async () => {
  for (;;) {
    const step = await (await fetch(server + "/remote/next")).json();
    if (step.wait) continue;
    let outcome = "ok";
    try {
      await carryOut(step);
    } catch (error) {
      outcome = String(error?.message ?? error);
    }
    await fetch(server + "/remote/done?" + encodeURIComponent(outcome));
  }
})();
