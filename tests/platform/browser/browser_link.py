"""What the browser link's end-to-end tests share, whichever browser they drive: the small site on
127.0.0.1, a temporary home with the helper installed by `Tramel --install-browser-link`, the requests of
the browser link's socket as the program sends them, and the checks of what the window program the
helper starts has imported.

The site's start page sets nothing; its login page sets the session cookie that the members' page needs.
Its links page has two links that nothing else leads to, for "Send all links of this page"; the start
page's last link is the one for "Send this link".
"""
import http.server
import os
import pathlib
import signal
import socket
import subprocess
import sys
import threading
import time

WAIT = 20  # seconds any one thing may take
SESSION = "session=s3cret"
EXTENSION = pathlib.Path(__file__).resolve().parents[3] / "browser-extension"

PAGES = {
    "/login.html": "<html><head><title>Logged in</title></head><body>hello</body></html>",
    "/start.html": "<html><head><title>Club start</title></head><body>"
                   '<a id="members" href="/members.html">Members</a> '
                   '<a id="news" href="/news.html">News</a> <a href="/first.html">First link</a></body></html>',
    "/news.html": "<html><head><title>News</title></head><body>nothing new</body></html>",
    "/links.html": "<html><head><title>Club links</title></head><body>"
                   '<a href="/second.html">Second page</a> <a href="/third.html">Third page</a></body></html>',
    "/first.html": "<html><head><title>First</title></head><body>the first page</body></html>",
    "/second.html": "<html><head><title>Second</title></head><body>the second page</body></html>",
    "/third.html": "<html><head><title>Third</title></head><body>the third page</body></html>",
    "/opened.html": "<html><head><title>Opened</title></head><body>opened by Tramel</body></html>",
}


class Site(http.server.BaseHTTPRequestHandler):
    """The club's site: every request is noted with the cookies it carried."""
    requests = []

    def do_GET(self):
        Site.requests.append((self.path, self.headers.get("Cookie", "")))
        if self.path == "/members.html":
            if SESSION in self.headers.get("Cookie", ""):
                self.answer(200, "<html><head><title>Members</title></head><body>inside</body></html>")
            else:
                self.answer(403, "<html><body>login first</body></html>")
        elif self.path in PAGES:
            self.answer(200, PAGES[self.path], cookie=f"{SESSION}; Path=/" if self.path == "/login.html" else None)
        else:
            self.answer(404, "<html><body>none</body></html>")

    def answer(self, status, body, cookie=None, kind="text/html"):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        if cookie:
            self.send_header("Set-Cookie", cookie)
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


def serve(handler):
    """The site on a free port of 127.0.0.1; its server and its address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_port}"


def until(what, check, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = check()
        if result:
            return result
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


def fetches(path, with_session=None):
    return sum(1 for asked, cookie in Site.requests
               if asked == path and (with_session is None or (SESSION in cookie) == with_session))


class Home:
    """A temporary home for the program, the helper and the browser: runtime folder, the program's settings
    with the browser command `browser`, data, the default configuration (downloads into dl/, one level
    deep, no pauses, no folders shown)."""

    def __init__(self, root, browser):
        self.root = pathlib.Path(root)
        (self.root / "config" / "Marquil").mkdir(parents=True)
        (self.root / "config" / "Marquil" / "Tramel.ini").write_text(f"[config]\nBrowser={browser}\n")
        self.runtime = self.root / "run"
        self.runtime.mkdir(mode=0o700)
        self.download_dir = self.root / "dl"
        data = self.root / "data"
        (data / "Tramel").mkdir(parents=True)
        (data / "Tramel" / "default.trc").write_text(
            f"[config]\r\nDir={self.download_dir}/\r\nLevel=1\r\nTransferPause=0\r\nTryAgain=0\r\nShowDir=0\r\n"
            "Cache=0\r\nAutoClose=0\r\n")
        self.env = dict(os.environ, HOME=str(self.root), XDG_RUNTIME_DIR=str(self.runtime),
                        XDG_CONFIG_HOME=str(self.root / "config"), XDG_DATA_HOME=str(data),
                        QT_QPA_PLATFORM="offscreen", LC_ALL="C")

    def install_helper(self, tramel):
        """`Tramel --install-browser-link`: the host manifests it wrote, by browser."""
        run = subprocess.run([tramel, "--install-browser-link"], env=self.env, capture_output=True, text=True,
                             timeout=30)
        if run.returncode != 0:
            sys.exit(f"--install-browser-link failed: {run.stderr}")
        written = dict(line.split(": ", 1) for line in run.stdout.splitlines())
        for browser in ("Chromium", "Google Chrome", "Firefox"):
            if not pathlib.Path(written.get(browser, "")).is_file():
                sys.exit(f"no host manifest for {browser} in {run.stdout!r}")
        return written

    def ask(self, service, topic, item, replies=1):
        """One request on the browser link, as the program sends it; the replies' texts."""
        with socket.socket(socket.AF_UNIX) as link:
            link.settimeout(WAIT)
            link.connect(str(self.runtime / f"tramel-browser-{service}"))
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

    def imported(self, text, title=None):
        """Whether an import holds a page with `text`; with `title`, an import of that title's folder."""
        return any(text in path.read_text(errors="replace") for path in self.download_dir.rglob("*.htm*")
                   if path.is_file() and (title is None or path.parent.name == title))

    def stop_window_program(self):
        """The window program the helper started goes with the test's home."""
        drop = self.runtime / "tramel-drop"
        if not drop.exists():
            return
        with socket.socket(socket.AF_UNIX) as probe:
            probe.connect(str(drop))
            pid = int.from_bytes(probe.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED, 12)[:4], "little")
        os.kill(pid, signal.SIGTERM)
        # It writes its lists into the home as it closes: the home is removed only once it is gone.
        deadline = time.monotonic() + WAIT
        while running(pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        if running(pid):
            os.kill(pid, signal.SIGKILL)


def running(pid):
    """Whether the process runs (an ended one that nobody has reaped yet does not)."""
    try:
        return pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, IndexError):
        return False


def check_window_info_and_save(home, service, site):
    """The program's two questions: the open tab's address and title, and the tab saved as a file,
    complete and without the server being asked for the page again."""
    info = home.ask(service, "WWW_GetWindowInfo", "0xFFFFFFFF")
    expected = f'"{site}/start.html","Club start"'
    if info != [expected]:
        sys.exit(f"window information {info}, expected {expected}")
    asked_before = len(Site.requests)
    saved = home.root / "saved.htm"
    replies = home.ask(service, "WWW_OpenURL", f'"{site}/start.html","{saved}",0xFFFFFFFF,0x0,,,,', replies=2)
    if replies != ["1", "saved"]:
        sys.exit(f"save replies {replies}")
    if "Club start" not in saved.read_text() or 'id="members"' not in saved.read_text():
        sys.exit(f"the saved page is not the shown one: {saved.read_text()[:200]}")
    if len(Site.requests) != asked_before:
        sys.exit(f"saving asked the server again: {Site.requests[asked_before:]}")


def check_open(home, service, site):
    """The program has the browser open an address: taken at once, and the browser asks the site for it."""
    replies = home.ask(service, "WWW_OpenURL", f'"{site}/opened.html",,0xFFFFFFFF,0x0,,,,')
    if replies != ["1"]:
        sys.exit(f"open replies {replies}")
    until("the browser asking for the page it was told to open", lambda: fetches("/opened.html"))


def check_page_sent(home):
    """After "Send this page" on the start page with its cookies allowed: the helper started the window
    program, which imported the page and, with the handed-over session, the members' page it links."""
    # The window program's first start, built with the sanitizers, may take long on a busy machine.
    until("the start page imported by the started window program", lambda: home.imported("Club start"),
          seconds=3 * WAIT)
    until("the members' page fetched with the handed-over session", lambda: fetches("/members.html", True))
    until("the members' page imported", lambda: home.imported("inside"))


def check_menu(home, site, click_menu, show, tells_link_text):
    """The right-click menu's link entries on the shown start page and links page, each reaching the
    program as a drop: one import per address, in a folder named by the link's text. `click_menu(info)`
    calls the extension's menu handler with what the browser tells of the click for the shown tab,
    `show(address)` shows a page in that tab. Only some browsers tell the link's text with the click."""
    link = {"menuItemId": "send-link", "linkUrl": f"{site}/first.html", "pageUrl": f"{site}/start.html",
            "frameId": 0}
    click_menu(dict(link, linkText="First link") if tells_link_text else link)
    until("the import of the link sent from the menu", lambda: home.imported("the first page", "First link"))
    show(f"{site}/links.html")
    click_menu({"menuItemId": "send-links", "pageUrl": f"{site}/links.html"})
    until("the second of all links imported", lambda: home.imported("the second page", "Second page"))
    until("the third of all links imported", lambda: home.imported("the third page", "Third page"))
    for page in ("/second.html", "/third.html"):
        if fetches(page) != 1:
            sys.exit(f"{page} fetched {fetches(page)} times, expected once")
