#!/usr/bin/python3
"""The report of a real headless import, used in headless Chromium as a person would use it.

A small site is served on 127.0.0.1, `Tramel cfg.trc /report /import URL` downloads it and writes the
report, and Chromium opens the report's frameset: the index frame lists the day and the import, a click
on the import shows its start page in the content frame, and the slideshow's buttons step through the
pictures on their interval.

Usage: report_in_browser.py PATH_TO_TRAMEL
"""
import base64
import functools
import http.server
import os
import pathlib
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

INTERVAL = 2  # seconds between pictures: the smallest interval the configuration allows
WAIT = 10  # seconds any one thing in the browser may take
GIF = base64.b64decode("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==")
PICTURES = ["p1.gif", "p2.gif", "p3.gif"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve_site(root):
    """Serves the site in `root` on 127.0.0.1; returns the server, already running in a thread."""
    (root / "pics").mkdir(parents=True)
    for name in PICTURES:
        (root / "pics" / name).write_bytes(GIF)
    links = " ".join(f'<a href="pics/{name}">{name}</a>' for name in PICTURES)
    (root / "index.html").write_text(
        f"<html><head><title>Holiday</title></head><body><h1>Holiday pictures</h1>{links}</body></html>")
    handler = functools.partial(QuietHandler, directory=str(root))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def import_with_report(tramel, work, url):
    """Runs the headless import with "/report"; returns the download directory."""
    download_dir = work / "dl"
    config = work / "site.trc"
    config.write_text(
        "[config]\r\n"
        f"Dir={download_dir}/\r\nLevel=1\r\nSlideShow=1\r\nSlideShowInterval={INTERVAL}\r\n"
        "TransferPause=0\r\nTryAgain=0\r\nShowDir=0\r\nCache=0\r\n")
    env = dict(os.environ, XDG_CONFIG_HOME=str(work / "config"), XDG_DATA_HOME=str(work / "data"), LC_ALL="C")
    run = subprocess.run([tramel, str(config), "/report", "/import", url], env=env, timeout=60,
                         capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"the headless import failed ({run.returncode}):\n{run.stderr}")
    return download_dir


def start_browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--allow-file-access-from-files"):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(WAIT)
    return driver


def content_page(driver):
    """The address shown in the content frame "rechts"."""
    driver.switch_to.default_content()
    return driver.execute_script("return window.frames['rechts'].location.href")


def wait_for_content(driver, ending, seconds=WAIT):
    try:
        WebDriverWait(driver, seconds, poll_frequency=0.1).until(lambda d: content_page(d).endswith(ending))
    except TimeoutException:
        sys.exit(f"the content frame shows {content_page(driver)}, not a page ending in {ending}")


def in_index_frame(driver):
    driver.switch_to.default_content()
    driver.switch_to.frame("links")


def check(condition, failure):
    if not condition:
        sys.exit(failure)


def use_report(driver, download_dir):
    driver.get((download_dir / "all.htm").as_uri())
    in_index_frame(driver)
    days = [d.name for d in download_dir.iterdir() if (d / "report.htm").exists()]
    check(len(days) == 1, f"one day directory expected, found {days}")
    day_link = driver.find_element(By.LINK_TEXT, days[0])  # the index lists the day
    day_link.click()
    WebDriverWait(driver, WAIT).until(lambda d: d.execute_script("return location.href").endswith("/report.htm")
                                      and days[0] in d.execute_script("return location.href"))
    titles = driver.find_elements(By.PARTIAL_LINK_TEXT, "127.0.0.1")
    check(len(titles) == 1, "the day's page lists one import")  # the import, titled by its address
    titles[0].click()
    wait_for_content(driver, "/index.html")
    driver.switch_to.frame("rechts")
    check("Holiday pictures" in driver.find_element(By.TAG_NAME, "body").text, "the start page is shown")

    in_index_frame(driver)
    driver.find_element(By.LINK_TEXT, "S").click()  # the slideshow opens in the index frame
    start = WebDriverWait(driver, WAIT).until(
        lambda d: d.find_elements(By.CSS_SELECTOR, "input[value='Start']"))[0]
    start.click()
    wait_for_content(driver, PICTURES[0])
    wait_for_content(driver, PICTURES[1], seconds=INTERVAL + 3)  # the timer moved on by itself
    in_index_frame(driver)
    driver.find_element(By.CSS_SELECTOR, "input[value='>>>']").click()
    wait_for_content(driver, PICTURES[2], seconds=2)
    in_index_frame(driver)
    driver.find_element(By.CSS_SELECTOR, "input[value='Stop']").click()
    stopped_at = content_page(driver)
    time.sleep(INTERVAL + 1)
    check(content_page(driver) == stopped_at, f"the show went on after Stop: {content_page(driver)}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        server = serve_site(work / "site")
        try:
            download_dir = import_with_report(sys.argv[1], work, f"http://127.0.0.1:{server.server_port}/index.html")
        finally:
            server.shutdown()
        driver = start_browser()
        try:
            use_report(driver, download_dir)
        finally:
            driver.quit()
    print("report used in the browser: index, start page and slideshow work")


if __name__ == "__main__":
    main()
