#!/usr/bin/python3
"""The browser link with a real Firefox: headless Firefox ESR with a profile of its own, into which the Tramel
extension is put as an unsigned add-on (Firefox ESR installs those when xpinstall.signatures.required is
off, from the profile's extensions/ folder under the add-on's id from the manifest), with its helper
installed by `Tramel --install-browser-link` into a temporary home.

Over the browser link's socket the open tab's address and title are asked for and the tab is saved as a
file. Then "Send this page to Tramel" with the site's cookies starts the window program, which imports the
page and, with the handed-over session, the members' page behind the login; the menu's "Send this link" and
"Send all links of this page" each start one import per address, named by the link's text. Last, the
browser is told over the socket to open an address.

Firefox has no driver on this machine: a page that only this test adds to the extension
(firefox_remote/) carries out the steps inside the browser with the extension's rights.

Usage: browser_link_in_firefox.py PATH_TO_TRAMEL
Exit status 77 (skipped) when Firefox ESR is not installed.
"""
import json
import os
import pathlib
import queue
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zipfile

sys.dont_write_bytecode = True  # the shared module is imported from the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_link import (EXTENSION, WAIT, Home, Site, check_menu, check_open,  # noqa: E402
                          check_page_sent, check_window_info_and_save, serve, until)

FIREFOX = "/usr/bin/firefox-esr"
ADDON_ID = "browser-link@tramel.marquil"  # the manifest's browser_specific_settings
ADDON_UUID = "5a1e2c0e-7a3b-4c2d-9e1f-0a1b2c3d4e5f"  # the add-on's moz-extension:// host in this profile
SERVICE = "firefox-esr"
REMOTE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox_remote")

PREFERENCES = {
    "xpinstall.signatures.required": False,
    "extensions.autoDisableScopes": 0,  # an add-on put into the profile is enabled without asking
    "extensions.webextensions.uuids": json.dumps({ADDON_ID: ADDON_UUID}),
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "network.proxy.type": 0,
}


class RemoteSite(Site):
    """The site, and the steps for the remote page: the next one is handed out when the test gives it."""
    steps = queue.Queue()
    outcomes = queue.Queue()

    def do_GET(self):
        if self.path == "/remote/next":
            try:
                step = RemoteSite.steps.get(timeout=WAIT / 2)
            except queue.Empty:
                step = {"wait": True}
            self.answer(200, json.dumps(step), kind="application/json")
        elif self.path.startswith("/remote/done?"):
            RemoteSite.outcomes.put(urllib.parse.unquote(self.path.split("?", 1)[1]))
            self.answer(200, "{}", kind="application/json")
        else:
            super().do_GET()


def step(**what):
    """One step carried out by the remote page, waited for."""
    RemoteSite.steps.put(what)
    try:
        outcome = RemoteSite.outcomes.get(timeout=WAIT)
    except queue.Empty:
        sys.exit(f"the remote page did not carry out {what}")
    if outcome != "ok":
        sys.exit(f"the remote page failed at {what}: {outcome}")


def write_profile(profile):
    """The profile: the preferences, and the extension with the test's remote page as an add-on."""
    (profile / "extensions").mkdir(parents=True)
    (profile / "user.js").write_text("".join(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n"
                                             for name, value in PREFERENCES.items()))
    with zipfile.ZipFile(profile / "extensions" / f"{ADDON_ID}.xpi", "w") as addon:
        for path in sorted(EXTENSION.rglob("*")):
            if path.is_file():
                addon.write(path, path.relative_to(EXTENSION).as_posix())
        for name in ("remote.html", "remote.js"):
            addon.write(os.path.join(REMOTE, name), name)


def start_firefox(home, profile, site):
    remote = f"moz-extension://{ADDON_UUID}/remote.html?server={urllib.parse.quote(site, safe='')}"
    return subprocess.Popen([FIREFOX, "--headless", "--no-remote", "--profile", str(profile), remote],
                            env=dict(home.env, MOZ_HEADLESS="1"), stdout=subprocess.DEVNULL,
                            stderr=open(home.root / "firefox.log", "w"), start_new_session=True)


def stop_firefox(firefox):
    """Firefox and its content processes, which share its new session's process group."""
    if firefox.poll() is None:
        os.killpg(firefox.pid, signal.SIGTERM)
        try:
            firefox.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            pass
    # Content processes and the helper may outlive the main process, still writing into the profile.
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        try:
            os.killpg(firefox.pid, signal.SIGKILL)
        except ProcessLookupError:
            break
        time.sleep(0.05)


def write_new_browser(path):
    """The browser setting: a stand-in named as Firefox, so that the link's service is Firefox's, which
    notes the pages the program gives a new browser process instead of starting one."""
    path.parent.mkdir(parents=True)
    path.write_text('#!/bin/sh\necho "$@" >> "$HOME/new-browser.txt"\n')
    path.chmod(0o755)
    return path


def check_report_handed_on(home):
    """Firefox's extensions may not open pages of the disk: the report at the end of the import, refused
    by the link, goes to a new browser process on its command line."""
    started = home.root / "new-browser.txt"
    until("the report handed to a new browser process",
          lambda: started.exists() and "all.htm" in started.read_text(), seconds=2 * WAIT)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not os.access(FIREFOX, os.X_OK):
        print("Firefox ESR is not installed: skipped")
        sys.exit(77)
    tramel = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        home = Home(tmp, write_new_browser(pathlib.Path(tmp) / "bin" / SERVICE))
        home.install_helper(tramel)
        profile = home.root / "profile"
        write_profile(profile)
        server, site = serve(RemoteSite)
        firefox = start_firefox(home, profile, site)
        try:
            until("the helper serving the browser link", lambda: (home.runtime / f"tramel-browser-{SERVICE}").exists(),
                  seconds=2 * WAIT)
            step(show=f"{site}/login.html")
            step(show=f"{site}/start.html")
            check_window_info_and_save(home, SERVICE, site)
            step(menu={"menuItemId": "send-page", "pageUrl": f"{site}/start.html"})
            step(answerCookies="127.0.0.1")
            check_page_sent(home)
            check_report_handed_on(home)
            step(menuEntries=["send-page", "send-link", "send-links"])
            check_menu(home, site, lambda info: step(menu=info), lambda address: step(show=address),
                       tells_link_text=True)
            check_open(home, SERVICE, site)
        except SystemExit:
            print((home.root / "firefox.log").read_text()[-4000:], file=sys.stderr)
            raise
        finally:
            stop_firefox(firefox)
            server.shutdown()
            home.stop_window_program()
    print("browser link used in Firefox: window information, save, send page with its cookies, "
          "the report handed to a new browser, the menu's link entries, open")


if __name__ == "__main__":
    main()
