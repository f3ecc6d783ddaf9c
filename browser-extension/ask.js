// The question whether the cookies of a site may go to Tramel; the answer goes back to the background.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;
const site = new URLSearchParams(location.search).get("site") ?? "";

document.title = api.i18n.getMessage("extensionName");
document.getElementById("question").textContent = api.i18n.getMessage("askCookies", [site]);
for (const [id, allowed] of [["yes", true], ["no", false]]) {
  const button = document.getElementById(id);
  button.textContent = api.i18n.getMessage(id);
  button.addEventListener("click", async () => {
    await api.runtime.sendMessage({ cookieAnswer: allowed, site });
    window.close();
  });
}
document.getElementById("no").focus();
