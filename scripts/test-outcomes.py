#!/usr/bin/python3
"""Prints "OUTCOME NAME" for each test of the CTest JUnit reports given: passed,
skipped, failed (a check of the program failed, or the test could not run),
or down (its desktop did not come up: it said "DESKTOP DOWN: reason" and
failed no check).

Usage: test-outcomes.py REPORT.xml...
"""
import sys
import xml.etree.ElementTree as ElementTree


def outcome(case):
    status = case.get("status")
    if status == "run":
        return "passed"
    if status != "fail":
        return "skipped"
    lines = (case.findtext("system-out") or "").splitlines()
    down = any(line.startswith("DESKTOP DOWN: ") for line in lines)
    failed_check = any(line.startswith("FAIL: ") for line in lines)
    return "down" if down and not failed_check else "failed"


for report in sys.argv[1:]:
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        print(outcome(case), case.get("name"))
