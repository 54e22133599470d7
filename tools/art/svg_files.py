"""What the art tools share: where the drawings are, and how to read and rasterise one."""

import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
ART = PROJECT / "content" / "art"
SVG_NAMESPACE = "http://www.w3.org/2000/svg"

ElementTree.register_namespace("", SVG_NAMESPACE)


def read(path):
    """Returns the root element of a drawing, or stops with the name of the faulty file."""
    try:
        return ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        sys.exit(f"{path}: {error}")


def numbers(text):
    """Returns the numbers of an attribute such as "220 430"."""
    return [float(word) for word in text.split()]


def rasterise(svg, *options):
    """Returns the PNG bytes of a drawing given as bytes; the options are rsvg-convert's."""
    try:
        command = ["rsvg-convert", "--unlimited", *options]
        return subprocess.run(command, input=svg, stdout=subprocess.PIPE, check=True).stdout
    except FileNotFoundError:
        sys.exit("rsvg-convert is missing: install librsvg2-bin")
