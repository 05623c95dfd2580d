#!/usr/bin/env python3
"""Builds the built-in food table sources from foods.tsv and USDA SR26.

Reads the selection (scripts/foodtable/foods.tsv) and the SR26 ASCII files
(ABBREV.txt, FOOD_DES.txt, WEIGHT.txt), checks every rule the table must
meet, and writes FoodTexts.inc (the string table's food texts) into
src/base/tables/ and FoodValues.inc, FoodGroups.inc and FoodSources.inc (the
SR food of each code) into src/food/tables/.
Nothing is written when a rule breaks.

  generate.py              check and write the three files
  generate.py --check      check and compare with the committed files
  generate.py --list       check and print every row (code, text, values)
  generate.py --import-values
                           check and print NDB_No and values of every SR food that
                           is not built in, as kvtool import-sr computes them

The SR folder is --sr DIR, else $KV_SR26_DIR, else <repo>/../shared/data/usda-sr26.
Exit status: 0 done (or unchanged), 1 committed files differ, 2 a rule or an
input is broken.
"""

import argparse
import os
import re
import sys
import tempfile
from collections import Counter
from decimal import ROUND_HALF_UP, Decimal, InvalidOperation

SCRIPT_DIR = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(SCRIPT_DIR))
SELECTION = os.path.join(SCRIPT_DIR, "foods.tsv")
DEFAULT_SR = os.path.join(os.path.dirname(REPO), "shared", "data", "usda-sr26")
SR_ENV = "KV_SR26_DIR"

OUTPUTS = {
    "texts": os.path.join("src", "base", "tables", "FoodTexts.inc"),
    "values": os.path.join("src", "food", "tables", "FoodValues.inc"),
    "groups": os.path.join("src", "food", "tables", "FoodGroups.inc"),
    "sources": os.path.join("src", "food", "tables", "FoodSources.inc"),
}

FOOD_COUNT = 908

# (name, first code, count); the list order is the group index.
GROUPS = [
    ("BREAKFAST CEREALS", 0, 34),
    ("BEVERAGES", 34, 29),
    ("CHEESE", 63, 26),
    ("MILK", 89, 14),
    ("OTHER DAIRY PRODUCTS", 103, 51),
    ("EGGS", 154, 7),
    ("FATS", 161, 19),
    ("OILS", 180, 14),
    ("SALAD DRESSINGS", 194, 13),
    ("FISH AND SHELLFISH", 207, 24),
    ("FRUITS AND FRUIT JUICES", 231, 113),
    ("BREADS", 344, 41),
    ("CAKES", 385, 31),
    ("PIES", 416, 20),
    ("OTHER GRAIN PRODUCTS", 436, 88),
    ("LEGUMES, NUTS AND SEEDS", 524, 50),
    ("BEEF", 574, 16),
    ("LAMB", 590, 8),
    ("PORK", 598, 19),
    ("VEAL", 617, 2),
    ("SAUSAGES", 619, 9),
    ("MIXED DISHES", 628, 16),
    ("FAST FOODS", 644, 11),
    ("POULTRY AND POULTRY PRODUCTS", 655, 21),
    ("SOUPS", 676, 22),
    ("SAUCES AND GRAVIES", 698, 11),
    ("SUGARS AND SWEETS", 709, 40),
    ("VEGETABLES", 749, 131),
    ("MISCELLANEOUS ITEMS", 880, 28),
]

# Rows that ship exactly as given, whatever SR says: text and five values.
FIXED_ROWS = {
    34: ("Beer, light (12 fl oz)", (355, 95, 1, 5, 0)),
    37: ("Coffee, brewed (6 fl oz)", (180, 0, 0, 0, 0)),
    161: ("Butter, pat (1 pat)", (5, 35, 0, 0, 4)),
    180: ("Corn oil - cup (1 cup)", (218, 1925, 0, 0, 218)),
    231: ("Apple juice, bottled or canned (1 cup)", (248, 115, 0, 29, 0)),
    436: ("Bagels, enriched (1 bagel)", (68, 200, 7, 38, 2)),
    824: ("Parsley, freeze dried (1 tbsp)", (0, 0, 0, 0, 0)),
    907: ("Yeast, brewer's, dry (1 tbsp)", (8, 25, 3, 3, 0)),
}

# Texts that must stand at these codes (their values come from SR).
FIXED_TEXTS = {
    5: "Cheerios breakfast cereal - 1.25 cup (1 oz)",
    6: "Corn - hominy - grits, instant, plain (1 cup)",
    12: "Froot Loops breakfast cereal, 1 cup (1 oz)",
    147: "Sherbet - gal (.5 gallon)",
    617: "Veal, medium fat, bone removed, cutlet, braised or broiled (3 oz)",
    618: "Veal, medium fat, bone removed, rib, roasted (3 oz)",
}
CEREAL_GROUP = 0
HONEY_NUT_CHEERIOS = "Honey Nut Cheerios breakfast cereal, 3/4 cup (1 oz)"
CHEERIOS_WORD = "cheerios"

MAX_VALUE = 6175
# The largest value a personal food line holds.
PERSONAL_MAX_VALUE = 32767
# Largest value of each nutrient, in nutrient order: reached exactly.
MAXIMA = (1542, 6175, 74, 783, 328)
NUTRIENTS = ("weight", "energy", "protein", "carbohydrate", "fat")
ZERO_KCAL_COUNT = 10
ALL_ZERO_CODE = 824
TOP_PORTIONS = {"1 cup", "1 oz", "1 tbsp", "3 oz", "1 slice"}
LONGEST_TEXT = 107
LONGEST_DISPLAY = 103
LONG_DESC_COMMAS = 2

# ABBREV.txt field positions (0-based) of the per-100 g values we use.
ABBREV_KCAL, ABBREV_PROTEIN, ABBREV_FAT, ABBREV_CARB = 3, 4, 5, 7

HEADER = ["code", "group", "ndb", "measure", "fixed", "text"]


class RuleError(Exception):
    """The selection or the SR files break a rule; nothing may be written."""


def read_sr_file(folder, name):
    path = os.path.join(folder, name)
    try:
        with open(path, encoding="latin-1", newline="") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise RuleError(f"cannot read {path}: {e.strerror}")
    records = []
    for line in lines:
        if not line:
            continue
        records.append([v[1:-1] if len(v) >= 2 and v[0] == "~" == v[-1] else v
                        for v in line.split("^")])
    return records


class SR:
    def __init__(self, folder):
        self.desc = {r[0]: r[2] for r in read_sr_file(folder, "FOOD_DES.txt")}
        self.per100 = {}
        for r in read_sr_file(folder, "ABBREV.txt"):
            self.per100[r[0]] = r
        self.measures = {}
        for r in read_sr_file(folder, "WEIGHT.txt"):
            self.measures[(r[0], r[1])] = (r[2], r[3], r[4])

    def values_per_100g(self, ndb, blank=None):
        """Per-100 g values; a value SR leaves blank is an error unless blank is given."""
        row = self.per100.get(ndb)
        if row is None:
            raise RuleError(f"SR food {ndb} is not in ABBREV.txt")
        out = []
        for index in (ABBREV_KCAL, ABBREV_PROTEIN, ABBREV_CARB, ABBREV_FAT):
            try:
                out.append(blank if blank is not None and row[index] == ""
                           else Decimal(row[index]))
            except (IndexError, InvalidOperation):
                raise RuleError(f"SR food {ndb} has no value in ABBREV.txt field {index + 1}")
        return out  # kcal, protein, carbohydrate, fat

    def grams(self, ndb, measure):
        """Grams of a measure: 'N' (WEIGHT Seq N), 'N*F' (F times Seq N) or 'Gg'."""
        try:
            if measure.endswith("g"):
                grams = Decimal(measure[:-1])
            else:
                seq, _, factor = measure.partition("*")
                entry = self.measures.get((ndb, seq))
                if entry is None:
                    raise RuleError(f"SR food {ndb} has no measure Seq {seq} in WEIGHT.txt")
                grams = Decimal(entry[2]) * (Decimal(factor) if factor else 1)
        except InvalidOperation:
            raise RuleError(f"measure {measure!r} of SR food {ndb} is not a number")
        if not grams.is_finite() or grams <= 0:
            raise RuleError(f"measure {measure!r} of SR food {ndb} gives no grams")
        return grams


def round_half_up(x):
    return int(x.quantize(Decimal(1), rounding=ROUND_HALF_UP))


def portion_values(sr, ndb, measure, blank=None):
    grams = sr.grams(ndb, measure)
    kcal, protein, carb, fat = sr.values_per_100g(ndb, blank)
    return (round_half_up(grams),) + tuple(round_half_up(v * grams / 100)
                                           for v in (kcal, protein, carb, fat))


def import_rows(selection, sr):
    """(NDB_No, values) of every SR food that is not built in, in NDB order, as kvtool
    import-sr writes them: for its first household measure, or for 100 g where it has none,
    where that weighs under half a gram or where a value would pass a personal line's limit;
    a blank SR value counts as 0."""
    built_in = {row["ndb"] for row in selection}
    first = {}
    for ndb, seq in sr.measures:
        if ndb not in first or int(seq) < int(first[ndb]):
            first[ndb] = seq
    rows = []
    for ndb in sorted(sr.desc, key=int):
        if ndb in built_in:
            continue
        values = None
        if ndb in first and Decimal(sr.measures[(ndb, first[ndb])][2]) >= Decimal("0.5"):
            values = portion_values(sr, ndb, first[ndb], blank=Decimal(0))
            if max(values) > PERSONAL_MAX_VALUE:
                values = None
        if values is None:
            values = tuple(min(v, PERSONAL_MAX_VALUE)
                           for v in portion_values(sr, ndb, "100g", blank=Decimal(0)))
        rows.append((ndb, values))
    return rows


def read_selection(path):
    try:
        with open(path, encoding="ascii", newline="") as f:
            lines = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise RuleError(f"cannot read {path}: {e}")
    rows = []
    header_seen = False
    for number, line in enumerate(lines, 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if not header_seen:
            if fields != HEADER:
                raise RuleError(f"{path}:{number}: header must be {' '.join(HEADER)}")
            header_seen = True
            continue
        if len(fields) != len(HEADER):
            raise RuleError(f"{path}:{number}: {len(fields)} fields, want {len(HEADER)}")
        row = dict(zip(HEADER, fields))
        row["line"] = number
        rows.append(row)
    return rows


def portion_of(text):
    return text[text.rindex("(") + 1:-1]


def sort_key(text):
    return text.lower()


def build(selection, sr):
    """Checks every rule and returns (texts, values, groups, sources) in code order."""
    if len(selection) != FOOD_COUNT:
        raise RuleError(f"selection has {len(selection)} rows, want {FOOD_COUNT}")
    group_of = {}
    for index, (name, first, count) in enumerate(GROUPS):
        if first != len(group_of) or count <= 0:
            raise RuleError(f"group {name} must start at code {len(group_of)}")
        for code in range(first, first + count):
            group_of[code] = index
    if len(group_of) != FOOD_COUNT:
        raise RuleError(f"food groups cover {len(group_of)} codes, want {FOOD_COUNT}")

    texts, values, sources = [], [], []
    for code, row in enumerate(selection):
        where = f"line {row['line']} (code {code})"
        if row["code"] != str(code):
            raise RuleError(f"{where}: code {row['code']!r}, want {code} (rows in code order)")
        if row["group"] != str(group_of[code]):
            raise RuleError(f"{where}: group {row['group']!r}, want {group_of[code]} "
                            f"({GROUPS[group_of[code]][0]})")
        ndb, text = row["ndb"], row["text"]
        if ndb not in sr.desc:
            raise RuleError(f"{where}: SR food {ndb!r} is not in FOOD_DES.txt")
        computed = portion_values(sr, ndb, row["measure"])
        if code in FIXED_ROWS:
            want_text, want_values = FIXED_ROWS[code]
            if row["fixed"] != ",".join(map(str, want_values)) or text != want_text:
                raise RuleError(f"{where}: must be the fixed row {want_text!r} "
                                f"{','.join(map(str, want_values))}")
            row_values = want_values
        else:
            if row["fixed"] != "-":
                raise RuleError(f"{where}: only codes {sorted(FIXED_ROWS)} are fixed")
            row_values = computed
        check_text(where, text, sr.desc[ndb])
        texts.append(text)
        values.append(row_values)
        sources.append(int(ndb))

    check_table(texts, values)
    groups = [(first, count) for _, first, count in GROUPS]
    return texts, values, groups, sources


TEXT_FORM = re.compile(r"^[^()]+ \([^()]+\)$")


def check_text(where, text, sr_desc):
    if not all(" " <= ch <= "~" for ch in text):
        raise RuleError(f"{where}: text {text!r} is not plain printable ASCII")
    if '"' in text or "\\" in text or ";" in text:
        raise RuleError(f"{where}: text {text!r} holds a double quote, backslash or ';'")
    if not TEXT_FORM.match(text):
        raise RuleError(f"{where}: text {text!r} is not 'name (portion)' with one '('")
    if text != text.strip() or "  " in text:
        raise RuleError(f"{where}: text {text!r} has stray blanks")
    if re.search(r"[A-Z]{2}", text):
        raise RuleError(f"{where}: text {text!r} holds an upper-case abbreviation")
    # A one- or two-part SR description ("Honey", "Limes, raw") is plain English and may
    # coincide with our name; a longer one is SR's own wording and must not be copied.
    name = text[:text.rindex(" (")]
    if sort_key(name) == sort_key(sr_desc) and sr_desc.count(",") >= LONG_DESC_COMMAS:
        raise RuleError(f"{where}: name {name!r} copies the SR description")


def check_table(texts, values):
    full = [f"{code};{text}" for code, text in enumerate(texts)]
    longest = max(map(len, full))
    if longest != LONGEST_TEXT:
        raise RuleError(f"longest food text has {longest} characters, want {LONGEST_TEXT}")
    longest = max(map(len, texts))
    if longest != LONGEST_DISPLAY:
        raise RuleError(f"longest name with portion has {longest} characters, "
                        f"want {LONGEST_DISPLAY}")

    seen = {}
    for code, text in enumerate(texts):
        key = sort_key(text)
        if key in seen:
            raise RuleError(f"codes {seen[key]} and {code} have the same text {text!r}")
        seen[key] = code

    for index, (name, first, count) in enumerate(GROUPS):
        for code in range(first + 1, first + count):
            if sort_key(texts[code - 1]) >= sort_key(texts[code]):
                raise RuleError(f"group {name}: {texts[code - 1]!r} (code {code - 1}) "
                                f"must sort before {texts[code]!r} (code {code})")

    for code, text in FIXED_TEXTS.items():
        if texts[code] != text:
            raise RuleError(f"code {code} must be {text!r}, is {texts[code]!r}")
    cereals = range(GROUPS[CEREAL_GROUP][1], GROUPS[CEREAL_GROUP][1] + GROUPS[CEREAL_GROUP][2])
    cheerios = [code for code, text in enumerate(texts) if CHEERIOS_WORD in text.lower()]
    honey_nut = [code for code in cereals if texts[code] == HONEY_NUT_CHEERIOS]
    if len(honey_nut) != 1:
        raise RuleError(f"{HONEY_NUT_CHEERIOS!r} must be one breakfast cereal")
    if cheerios != sorted([5] + honey_nut):
        raise RuleError(f"only codes 5 and {honey_nut[0]} may name {CHEERIOS_WORD}, "
                        f"not {[c for c in cheerios if c not in (5, honey_nut[0])]}")

    counts = Counter(portion_of(text) for text in texts).most_common()
    top = {portion for portion, _ in counts[:len(TOP_PORTIONS)]}
    if top != TOP_PORTIONS or counts[len(TOP_PORTIONS) - 1][1] <= counts[len(TOP_PORTIONS)][1]:
        raise RuleError(f"most frequent portions are {counts[:len(TOP_PORTIONS) + 1]}, "
                        f"want {sorted(TOP_PORTIONS)} ahead of every other")

    for code, row in enumerate(values):
        for nutrient, value in enumerate(row):
            if not 0 <= value <= MAXIMA[nutrient] <= MAX_VALUE:
                raise RuleError(f"code {code} ({texts[code]!r}): {NUTRIENTS[nutrient]} "
                                f"{value} is outside 0 to {MAXIMA[nutrient]}")
    for nutrient, most in enumerate(MAXIMA):
        if max(row[nutrient] for row in values) != most:
            raise RuleError(f"largest {NUTRIENTS[nutrient]} must be exactly {most}")
    zero_kcal = [code for code, row in enumerate(values) if row[1] == 0]
    if len(zero_kcal) != ZERO_KCAL_COUNT:
        raise RuleError(f"{len(zero_kcal)} foods have 0 kcal ({zero_kcal}), "
                        f"want {ZERO_KCAL_COUNT}")
    all_zero = [code for code, row in enumerate(values) if not any(row)]
    if all_zero != [ALL_ZERO_CODE]:
        raise RuleError(f"foods with all values 0 are {all_zero}, want [{ALL_ZERO_CODE}]")


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def render(texts, values, groups, sources):
    note = "// Generated by scripts/foodtable/generate.py from scripts/foodtable/foods.tsv " \
           "and USDA SR26; do not edit.\n"
    return {
        "texts": note + "".join(f"{c_string(f'{code};{text}')},\n"
                                for code, text in enumerate(texts)),
        "values": note + "".join("{" + ", ".join(map(str, row)) + "},\n" for row in values),
        "groups": note + "".join(f"{{{first}, {count}}},\n" for first, count in groups),
        "sources": note + "".join(f"{ndb},\n" for ndb in sources),
    }


def write_atomically(path, content):
    folder = os.path.dirname(path)
    fd, temp = tempfile.mkstemp(dir=folder, prefix=".tmp-", suffix=".inc")
    try:
        with os.fdopen(fd, "w", encoding="ascii", newline="\n") as f:
            f.write(content)
        os.replace(temp, path)
    except BaseException:
        os.unlink(temp)
        raise


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sr", help=f"SR26 folder (default ${SR_ENV} or {DEFAULT_SR})")
    parser.add_argument("--selection", default=SELECTION, help="selection file")
    parser.add_argument("--out", default=REPO, help="folder that holds src/")
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true",
                      help="compare with the committed files instead of writing")
    mode.add_argument("--list", action="store_true", help="print every row instead of writing")
    mode.add_argument("--import-values", action="store_true",
                      help="print the values kvtool import-sr gives each SR food that is not "
                           "built in, instead of writing")
    args = parser.parse_args(argv)
    sr_folder = args.sr or os.environ.get(SR_ENV) or DEFAULT_SR

    try:
        if not os.path.isdir(sr_folder):
            raise RuleError(f"SR26 folder {sr_folder} is missing")
        selection, sr = read_selection(args.selection), SR(sr_folder)
        table = build(selection, sr)
        if args.import_values:
            for ndb, values in import_rows(selection, sr):
                print(ndb + "\t" + "\t".join(map(str, values)))
            return 0
    except RuleError as e:
        print(f"generate.py: {e}; nothing written", file=sys.stderr)
        return 2

    files = render(*table)
    texts, values = table[0], table[1]
    paths = {key: os.path.join(args.out, rel) for key, rel in OUTPUTS.items()}
    if args.list:
        for code, (text, row) in enumerate(zip(texts, values)):
            print(f"{code}\t{text}\t" + "\t".join(map(str, row)))
        return 0
    if args.check:
        stale = []
        for key, path in paths.items():
            try:
                with open(path, encoding="ascii", newline="") as f:
                    same = f.read() == files[key]
            except (OSError, UnicodeDecodeError):
                same = False
            if not same:
                stale.append(OUTPUTS[key])
        if stale:
            print("generate.py: out of date: " + ", ".join(stale), file=sys.stderr)
            return 1
        print("generate.py: committed table is up to date")
        return 0
    for key, path in paths.items():
        try:
            write_atomically(path, files[key])
        except OSError as e:
            print(f"generate.py: cannot write {path}: {e.strerror}", file=sys.stderr)
            return 2
    print(f"generate.py: wrote {', '.join(OUTPUTS.values())}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
