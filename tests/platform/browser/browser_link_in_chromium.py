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
the same link.

Usage: browser_link_in_chromium.py PATH_TO_TRAMEL
Exit status 77 (skipped) when Chromium or its driver is not installed.
"""
import http.server
import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"
EXTENSION = pathlib.Path(__file__).resolve().parents[3] / "browser-extension"
EXTENSION_ID = "olmkainogbghkfhcnbjlmicgkpcmpjha"  # fixed by the key in the extension's manifest
WAIT = 20  # seconds any one thing may take
SESSION = "session=s3cret"


class Site(http.server.BaseHTTPRequestHandler):
    """The start page sets the session cookie; the members' page needs it."""
    requests = []

    def do_GET(self):
        Site.requests.append((self.path, self.headers.get("Cookie", "")))
        if self.path == "/login.html":
            self.answer(200, "<html><head><title>Logged in</title></head><body>hello</body></html>",
                        cookie=f"{SESSION}; Path=/")
        elif self.path == "/start.html":
            self.answer(200, "<html><head><title>Club start</title></head><body>"
                             '<a id="members" href="/members.html">Members</a> '
                             '<a id="news" href="/news.html">News</a></body></html>')
        elif self.path == "/news.html":
            self.answer(200, "<html><head><title>News</title></head><body>nothing new</body></html>")
        elif self.path == "/members.html":
            if SESSION in self.headers.get("Cookie", ""):
                self.answer(200, "<html><head><title>Members</title></head><body>inside</body></html>")
            else:
                self.answer(403, "<html><body>login first</body></html>")
        else:
            self.answer(404, "<html><body>none</body></html>")

    def answer(self, status, body, cookie=None):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(data)))
        if cookie:
            self.send_header("Set-Cookie", cookie)
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


def until(what, check, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = check()
        if result:
            return result
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


def ask(runtime, topic, item, replies=1):
    """One request on the browser link, as the program sends it; the replies' texts."""
    with socket.socket(socket.AF_UNIX) as link:
        link.settimeout(WAIT)
        link.connect(str(runtime / "tramel-browser-chromium"))
        link.sendall(f"{topic}\n{len(item.encode())}\n{item}".encode())
        received, texts = b"", []
        while len(texts) < replies:
            chunk = link.recv(65536)
            if not chunk:
                break
            received += chunk
            while b"\n" in received:
                count, rest = received.split(b"\n", 1)
                if len(rest) < int(count):
                    break
                texts.append(rest[:int(count)].decode("utf-8", "replace"))
                received = rest[int(count):]
        return texts


def install_helper(tramel, env, profile):
    run = subprocess.run([tramel, "--install-browser-link"], env=env, capture_output=True, text=True, timeout=30)
    if run.returncode != 0:
        sys.exit(f"--install-browser-link failed: {run.stderr}")
    written = dict(line.split(": ", 1) for line in run.stdout.splitlines())
    for browser in ("Chromium", "Google Chrome", "Firefox"):
        if not pathlib.Path(written.get(browser, "")).is_file():
            sys.exit(f"no host manifest for {browser} in {run.stdout!r}")
    # With a profile of its own, Chromium reads the host manifests from the profile.
    (profile / "NativeMessagingHosts").mkdir(parents=True)
    shutil.copy(written["Chromium"], profile / "NativeMessagingHosts")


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


def check_window_info_and_save(runtime, site, work):
    info = ask(runtime, "WWW_GetWindowInfo", "0xFFFFFFFF")
    expected = f'"{site}/start.html","Club start"'
    if info != [expected]:
        sys.exit(f"window information {info}, expected {expected}")
    asked_before = len(Site.requests)
    saved = work / "saved.htm"
    replies = ask(runtime, "WWW_OpenURL", f'"{site}/start.html","{saved}",0xFFFFFFFF,0x0,,,,', replies=2)
    if replies != ["1", "saved"]:
        sys.exit(f"save replies {replies}")
    if "Club start" not in saved.read_text() or 'id="members"' not in saved.read_text():
        sys.exit(f"the saved page is not the shown one: {saved.read_text()[:200]}")
    if len(Site.requests) != asked_before:
        sys.exit(f"saving asked the server again: {Site.requests[asked_before:]}")


def imported(download_dir, text):
    return any(text in path.read_text(errors="replace") for path in download_dir.rglob("*.htm*") if path.is_file())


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


def members_fetches(with_session):
    return sum(1 for path, cookie in Site.requests if path == "/members.html" and (SESSION in cookie) == with_session)


def news_fetches():
    return sum(1 for path, _ in Site.requests if path == "/news.html")


def check_sending(driver, download_dir, screenshots):
    press(driver, "U", "KeyU")  # "Send this page", with the site's cookies once the user allows it
    answer_cookie_question(driver, screenshots)
    until("the start page imported by the started window program", lambda: imported(download_dir, "Club start"))
    until("the members' page fetched with the handed-over session", lambda: members_fetches(True))
    until("the members' page imported", lambda: imported(download_dir, "inside"))
    until("the report opened in the browser's window", lambda: any(
        target["url"].endswith("/dl/all.htm") for target in driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]))
    before = news_fetches()
    # The end of the import opened its report in a tab of the browser: the site's tab comes to the front.
    driver.execute_cdp_cmd("Target.activateTarget", {"targetId": driver.current_window_handle})
    driver.execute_script("document.getElementById('news').focus()")
    press(driver, "K", "KeyK")  # "Send this link": the focused link, an import of its own
    until("the import of the sent link", lambda: news_fetches() > before)
    driver.save_screenshot(str(screenshots / "after-send.png"))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if not (os.access(CHROMIUM, os.X_OK) and os.access(DRIVER, os.X_OK)):
        print("Chromium or chromedriver is not installed: skipped")
        sys.exit(77)
    tramel = sys.argv[1]
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        runtime = work / "run"
        runtime.mkdir(mode=0o700)
        download_dir = work / "dl"
        data = work / "data"
        (data / "Tramel").mkdir(parents=True)
        (data / "Tramel" / "default.trc").write_text(
            f"[config]\r\nDir={download_dir}/\r\nLevel=1\r\nTransferPause=0\r\nTryAgain=0\r\nShowDir=0\r\n"
            "Cache=0\r\nAutoClose=0\r\n")
        env = dict(os.environ, HOME=str(work), XDG_RUNTIME_DIR=str(runtime), XDG_CONFIG_HOME=str(work / "config"),
                   XDG_DATA_HOME=str(data), QT_QPA_PLATFORM="offscreen", LC_ALL="C")
        os.environ.update(env)
        profile = work / "profile"
        install_helper(tramel, env, profile)
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        site = f"http://127.0.0.1:{server.server_port}"
        screenshots = pathlib.Path(os.environ.get("TRAMEL_SCREENSHOTS", work))
        driver = start_browser(profile)
        try:
            driver.set_page_load_timeout(WAIT)
            driver.get(f"{site}/login.html")
            driver.get(f"{site}/start.html")
            until("the helper serving the browser link", lambda: (runtime / "tramel-browser-chromium").exists())
            check_window_info_and_save(runtime, site, work)
            check_sending(driver, download_dir, screenshots)
        finally:
            driver.quit()
            server.shutdown()
            stop_window_program(runtime)
    print("browser link used in Chromium: window information, save, send page with its cookies, send link, report opened")


def stop_window_program(runtime):
    """The window program the helper started goes with the test's home."""
    drop = runtime / "tramel-drop"
    if not drop.exists():
        return
    with socket.socket(socket.AF_UNIX) as probe:
        probe.connect(str(drop))
        pid = int.from_bytes(probe.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, 12)[:4], "little")
    os.kill(pid, 15)


if __name__ == "__main__":
    main()
