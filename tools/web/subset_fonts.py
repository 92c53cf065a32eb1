#!/usr/bin/env python3
"""The Noto faces of the browser build, cut down to the letters the game shows: the whole
Devanagari and Arabic blocks (a name the player types) and every character of the catalogues (assets/locale/*.po) and of the scene data (assets/**/*.json: the language
buttons name Hindi and Urdu in their own scripts), with Latin letters, digits and signs, the
joiners and the dotted circle that HarfBuzz sets a stray vowel sign on. The faces keep their
shaping tables for those letters (every glyph a ligature, a conjunct or a joining form of them
reaches), so HarfBuzz sets the words as it does with the whole faces on the desktop.

    subset_fonts.py --assets assets --fonts /usr/share/fonts/truetype/noto --out DIR

Writes DIR/NAME.ttf for each face, and prints how much smaller each became.
"""
import argparse
import glob
import os
import sys

from fontTools import subset

FACES = [
    'NotoSansDevanagari-Regular.ttf', 'NotoSansDevanagari-Bold.ttf',
    'NotoNaskhArabic-Regular.ttf', 'NotoNaskhArabic-Bold.ttf',
]
# Printable ASCII; zero-width non-joiner and joiner; the dotted circle. The whole Devanagari
# and Arabic blocks too (about 100 kB more, gzipped): a driver's name that a player types in
# their own script holds letters that no catalogue has.
ALWAYS = (set(range(0x20, 0x7F)) | {0x200C, 0x200D, 0x25CC} | set(range(0x0900, 0x0980)) |
          set(range(0x0600, 0x0700)) | set(range(0x0750, 0x0780)))


def characters(assets):
    """Every character the game's texts hold, as code points."""
    found = set(ALWAYS)
    files = sorted(glob.glob(os.path.join(assets, 'locale', '*.po')) +
                   glob.glob(os.path.join(assets, '**', '*.json'), recursive=True))
    if not any(f.endswith('.po') for f in files):
        sys.exit(f'subset_fonts: no catalogues in {assets}/locale')
    for path in files:
        with open(path, encoding='utf-8') as f:
            found.update(ord(c) for c in f.read() if c >= ' ')
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--assets', required=True)
    parser.add_argument('--fonts', required=True, help='the folder of the whole faces')
    parser.add_argument('--out', required=True)
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    unicodes = characters(options.assets)
    for name in FACES:
        source = os.path.join(options.fonts, name)
        if not os.path.isfile(source):
            sys.exit(f'subset_fonts: no {source} (install fonts-noto-core)')
        settings = subset.Options()
        # Every OpenType feature and script: shaping needs them all (half forms, reph, the
        # Arabic joining forms, marks' places).
        settings.layout_features = ['*']
        settings.layout_scripts = ['*']
        settings.name_IDs = ['*']
        settings.name_languages = ['*']
        settings.notdef_outline = True
        settings.glyph_names = False
        font = subset.load_font(source, settings)
        cut = subset.Subsetter(settings)
        cut.populate(unicodes=sorted(unicodes))
        cut.subset(font)
        target = os.path.join(options.out, name)
        subset.save_font(font, target + '.new', settings)
        os.replace(target + '.new', target)
        print(f'subset_fonts: {name} {os.path.getsize(source)} -> {os.path.getsize(target)} bytes, '
              f'{len(font.getGlyphOrder())} glyphs')


if __name__ == '__main__':
    main()
