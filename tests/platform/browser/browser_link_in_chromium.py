#!/usr/bin/python3
"""The browser link with a real browser: headless Chromium with the Tramel extension loaded and its helper
installed by `Tramel --install-browser-link` into a temporary home.

A small site on 127.0.0.1 serves its members' page only with the session cookie it sets at its login. Over
the browser link's socket (the README's protocol, as the program speaks it) the open tab's address and
title are asked for, and the tab is saved as a file without the server being asked for the page again.
Then the extension's keyboard commands are pressed: "Send this page" (with the site's cookies, which the
extension asks for once in a window of its own) starts the window program, which imports the page and,
with the handed-over session cookie, the members' page it links; "Send this link" (the focused link)
starts an import of its own. The end of the first import opens the report in the browser's window, through
the same link. Last, the right-click menu's "Send this link" and "Send all links of this page", whose
handler is called inside the extension as the menu calls it (a browser without a screen shows no menu).

First of all, the extension's toolbar button tells that the helper is not installed yet.

Usage: browser_link_in_chromium.py PATH_TO_TRAMEL
Exit status 77 (skipped) when Chromium or its driver is not installed.
"""
import json
import os
import pathlib
import shutil
import sys
import tempfile
import urllib.request

sys.dont_write_bytecode = True  # the shared module is imported from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_link import (EXTENSION, WAIT, Home, Site, check_menu, check_page_sent,  # noqa: E402
                          check_window_info_and_save, fetches, serve, until)

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"
EXTENSION_ID = "olmkainogbghkfhcnbjlmicgkpcmpjha"  # fixed by the key in the extension's manifest
SERVICE = "chromium"


def check_helper_installed(driver, tramel, home, profile):
    """Before the helper is installed the extension's toolbar button tells so, and how to mend it; once
    installed, the next try to reach it (as any command makes) starts it and clears the button."""
    until("the extension's service worker", lambda: worker_target(driver))
    until("the toolbar button telling that the helper is missing",
          lambda: in_service_worker(driver, "chrome.action.getBadgeText({})") == "!")
    title = in_service_worker(driver, "chrome.action.getTitle({})")
    if "Tramel --install-browser-link" not in title:
        sys.exit(f"the toolbar button's title reads {title!r}")
    written = home.install_helper(tramel)
    # With a profile of its own, Chromium reads the host manifests from the profile.
    (profile / "NativeMessagingHosts").mkdir(parents=True, exist_ok=True)
    shutil.copy(written["Chromium"], profile / "NativeMessagingHosts")
    badge = in_service_worker(driver, "(helper(), chrome.action.getBadgeText({}))")
    if badge != "":
        sys.exit(f"the toolbar button still shows {badge!r}")


def start_browser(profile):
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    arguments = ["--headless=new", "--disable-gpu", "--disable-dev-shm-usage", f"--user-data-dir={profile}",
                 f"--load-extension={EXTENSION}", "--window-size=1000,700"]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    for argument in arguments:
        options.add_argument(argument)
    return webdriver.Chrome(service=Service(DRIVER), options=options)


def press(driver, key, code):
    """A keyboard command: Alt+Shift and the key, as the window system delivers it."""
    for kind in ("rawKeyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": kind, "modifiers": 1 | 8, "key": key, "code": f"Key{key}",
            "windowsVirtualKeyCode": ord(key), "nativeVirtualKeyCode": ord(key)})


def answer_cookie_question(driver, screenshots):
    """The extension asks in a small window of its own whether the site's cookies may go to Tramel. The
    driver cannot reach such windows, so the same question page is answered in a tab of its own."""
    from selenium.webdriver.common.by import By
    question_page = f"chrome-extension://{EXTENSION_ID}/ask.html?site=127.0.0.1"
    until("the cookie question", lambda: any(
        target["type"] == "page" and target["url"] == question_page
        for target in driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]))
    shown = driver.current_window_handle
    driver.switch_to.new_window("tab")
    driver.get(question_page)
    question = driver.find_element(By.ID, "question").text
    if "127.0.0.1" not in question or "Tramel" not in question or driver.find_element(By.ID, "yes").text != "Yes":
        sys.exit(f"the cookie question reads {question!r}")
    driver.save_screenshot(str(screenshots / "cookie-question.png"))
    driver.find_element(By.ID, "yes").click()  # the page closes itself with the answer
    driver.switch_to.window(shown)


def worker_target(driver):
    """The DevTools target of the extension's service worker; none while it does not run."""
    address = driver.capabilities["goog:chromeOptions"]["debuggerAddress"]
    with urllib.request.urlopen(f"http://{address}/json/list", timeout=WAIT) as listing:
        targets = json.load(listing)
    return next((target for target in targets if target["type"] == "service_worker"
                 and target["url"].startswith(f"chrome-extension://{EXTENSION_ID}/")), None)


def in_service_worker(driver, expression):
    """Evaluates `expression` in the extension's service worker, awaited, through the browser's DevTools
    protocol (the driver's own commands reach pages only); its value."""
    import trio
    import trio_websocket
    worker = worker_target(driver)
    if worker is None:
        sys.exit("the extension's service worker is not running")

    async def evaluate():
        with trio.fail_after(WAIT):
            async with trio_websocket.open_websocket_url(worker["webSocketDebuggerUrl"]) as devtools:
                await devtools.send_message(json.dumps({"id": 1, "method": "Runtime.evaluate", "params": {
                    "expression": expression, "awaitPromise": True, "returnByValue": True}}))
                while True:
                    reply = json.loads(await devtools.get_message())
                    if reply.get("id") == 1:
                        return reply

    reply = trio.run(evaluate)
    if "exceptionDetails" in reply.get("result", {}) or "error" in reply:
        sys.exit(f"the service worker failed: {reply}")
    return reply["result"]["result"].get("value")


def click_menu(driver, info):
    """The right-click menu's entry, as the browser calls its handler for the tab shown: a browser without
    a screen shows no menu, so the handler the extension registers for it is called in its own worker."""
    in_service_worker(driver, "chrome.tabs.query({active: true, lastFocusedWindow: true})"
                              f".then(([tab]) => menuClicked({json.dumps(info)}, tab))")


def check_menu_entries(driver):
    """The extension made its three menu entries (updating one that does not exist fails)."""
    in_service_worker(driver, "Promise.all(['send-page', 'send-link', 'send-links'].map((id) => new Promise("
                              "(made, missing) => chrome.contextMenus.update(id, {}, () => chrome.runtime.lastError"
                              " ? missing(new Error(chrome.runtime.lastError.message)) : made()))))")


def check_sending(driver, home, screenshots):
    press(driver, "U", "KeyU")  # "Send this page", with the site's cookies once the user allows it
    answer_cookie_question(driver, screenshots)
    check_page_sent(home)
    until("the report opened in the browser's window", lambda: any(
        target["url"].endswith("/dl/all.htm") for target in driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]))
    before = fetches("/news.html")
    # The end of the import opened its report in a tab of the browser: the site's tab comes to the front.
    driver.execute_cdp_cmd("Target.activateTarget", {"targetId": driver.current_window_handle})
    driver.execute_script("document.getElementById('news').focus()")
    press(driver, "K", "KeyK")  # "Send this link": the focused link, an import of its own
    until("the import of the sent link", lambda: fetches("/news.html") > before)
    driver.save_screenshot(str(screenshots / "after-send.png"))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not (os.access(CHROMIUM, os.X_OK) and os.access(DRIVER, os.X_OK)):
        print("Chromium or chromedriver is not installed: skipped")
        sys.exit(77)
    tramel = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        home = Home(tmp, CHROMIUM)
        os.environ.update(home.env)
        profile = home.root / "profile"
        server, site = serve(Site)
        screenshots = pathlib.Path(os.environ.get("TRAMEL_SCREENSHOTS", tmp))
        driver = start_browser(profile)
        try:
            check_helper_installed(driver, tramel, home, profile)
            driver.set_page_load_timeout(WAIT)
            driver.get(f"{site}/login.html")
            driver.get(f"{site}/start.html")
            until("the helper serving the browser link", lambda: (home.runtime / f"tramel-browser-{SERVICE}").exists())
            check_window_info_and_save(home, SERVICE, site)
            check_sending(driver, home, screenshots)
            check_menu_entries(driver)
            check_menu(home, site, lambda info: click_menu(driver, info), driver.get, tells_link_text=False)
        finally:
            driver.quit()
            server.shutdown()
            home.stop_window_program()
    print("browser link used in Chromium: window information, save, send page with its cookies, send link, "
          "report opened, the menu's link entries")


if __name__ == "__main__":
    main()
