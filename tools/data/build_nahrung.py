#!/usr/bin/env python3
"""Builds data/tables/Nahrung.adt.csv from the raw food composition sources.

Inputs (read only):
  ../shared/data/sources/swiss-fcdb-5.3/swiss_per100g_selected.csv
  ../shared/data/sources/swiss-fcdb-5.3/full-dataset.tsv   (the printed precision of drinks)
  ../shared/data/sources/usda-sr28/sr28_per100g_selected.csv
  ../shared/data/sources/usda-sr28/NUT_DATA.7z          (vitamin K, nutrient 430; needs `7z`)
  ../shared/data/sources/usda-purine-2023/purines_uric_acid_equivalents.csv
  tools/data/*.csv                                       (our hand-written mapping tables)

tools/data/korrekturen.csv corrects source values that are plainly wrong or
missing, each with its reason: quelle (source id), spalte (a value column of
the food table, in its unit per 100 g; per_100 or specific_gravity of a Swiss
food, which govern the conversion from 100 ml; or "fehlende", which takes
every value the food lacks from the SR28 food named in wert), wert, grund.

The source directory can be overridden with the environment variable
TORVAL_SOURCES. The output is deterministic: running the script twice gives
the same file. With --check the script only compares and exits 1 on a
difference.

Food numbers (NM_Nr) never change: saved days and recipes refer to foods by
number. The numbers are taken from the table as it stands, keyed by the
source id of each food (the first token of #Quelle, e.g. CH:10533 or
SR28:09001); a food new to the table gets the next number after the highest
one in use (always below FIRST_COMPUTED, where the computed foods begin). A
food of the table that the mapping tables no longer produce stops the build:
its number would be lost.
"""

import csv
import io
import locale
import os
import re
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
SOURCES = os.environ.get('TORVAL_SOURCES',
                         os.path.normpath(os.path.join(REPO, '..', 'shared', 'data', 'sources')))
OUTPUT = os.path.join(REPO, 'data', 'tables', 'Nahrung.adt.csv')

COLUMNS = ['NM_Nr', 'Kategorie', 'Nahrungsmittel', 'Food', 'Energie', 'Joule', 'Wasser',
           'Eiweiss', 'Fett', 'Kohlenhydrate', 'Unges_Fetts', 'Cholesterin', 'Alkohol',
           'Harnsaeure', 'Tier_EW', 'Pflanzl_EW', 'Ballaststoffe', 'Natrium', 'Kalium',
           'Magnesium', 'Calcium', 'Phosphor', 'Eisen', 'Zink', 'Vitamin_A', 'Carotin',
           'Vitamin_E', 'Folsaeure', 'Vitamin_B1', 'Vitamin_B2', 'Vitamin_B6', 'Vitamin_C',
           'Vitamin_K', '#Quelle', '#Harnsaeure_Quelle']

# Our column -> column of the Swiss table (values already in our units).
SWISS_FIELDS = {
    'Energie': 'energy_kcal', 'Wasser': 'water_g', 'Eiweiss': 'protein_g', 'Fett': 'fat_g',
    'Kohlenhydrate': 'carbohydrate_available_g', 'Unges_Fetts': 'unsaturated_fa_mg',
    'Cholesterin': 'cholesterol_mg', 'Alkohol': 'alcohol_mg', 'Ballaststoffe': 'fibre_g',
    'Natrium': 'sodium_mg', 'Kalium': 'potassium_mg', 'Magnesium': 'magnesium_mg',
    'Calcium': 'calcium_mg', 'Phosphor': 'phosphorus_mg', 'Eisen': 'iron_ug', 'Zink': 'zinc_ug',
    'Vitamin_A': 'vitamin_a_re_ug', 'Carotin': 'beta_carotene_ug', 'Vitamin_E': 'vitamin_e_ug',
    'Folsaeure': 'folate_ug', 'Vitamin_B1': 'vitamin_b1_ug', 'Vitamin_B2': 'vitamin_b2_ug',
    'Vitamin_B6': 'vitamin_b6_ug', 'Vitamin_C': 'vitamin_c_ug',
}
# Our column -> column of the SR28 table (values already in our units).
SR28_FIELDS = dict(SWISS_FIELDS, Folsaeure='folate_total_ug')

NUTRIENTS = list(SWISS_FIELDS) + ['Vitamin_K']
# Numbers from here on belong to the computed dishes and mixtures.
FIRST_COMPUTED = 5000

# Decimal places written per column (the sources give fewer; this only trims
# the noise of the ml -> g conversion and of our own sums).
DECIMALS = {'Energie': 1, 'Wasser': 2, 'Eiweiss': 2, 'Fett': 2, 'Kohlenhydrate': 2,
            'Ballaststoffe': 2, 'Tier_EW': 2, 'Pflanzl_EW': 2, 'Harnsaeure': 1}


def fail(message):
    sys.stderr.write('build_nahrung: ' + message + '\n')
    sys.exit(1)


def read_semicolon(name):
    with open(os.path.join(HERE, name), encoding='utf-8', newline='') as f:
        return list(csv.DictReader(f, delimiter=';'))


def read_source(*parts):
    path = os.path.join(SOURCES, *parts)
    if not os.path.exists(path):
        fail('source file missing: ' + path)
    with open(path, encoding='utf-8', newline='') as f:
        return list(csv.DictReader(f))


def number(text):
    text = (text or '').strip()
    return float(text) if text else None


def fmt(value, decimals=3):
    if value is None:
        return ''
    text = ('%.' + str(decimals) + 'f') % value
    if '.' in text:
        text = text.rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


# Our column -> (column of the raw Swiss table, factor from the raw unit to
# ours). Used only for the printed precision of values given per 100 ml.
SWISS_RAW = {
    'Energie': ('energy kcal', 1), 'Wasser': ('water', 1), 'Eiweiss': ('protein', 1),
    'Fett': ('fat, total', 1), 'Kohlenhydrate': ('carbohydrates, available', 1),
    'Cholesterin': ('cholesterol', 1), 'Alkohol': ('alcohol', 1000),
    'Ballaststoffe': ('dietary fibres', 1), 'Natrium': ('sodium (Na)', 1),
    'Kalium': ('potassium (K)', 1), 'Magnesium': ('magnesium (Mg)', 1),
    'Calcium': ('calcium (Ca)', 1), 'Phosphor': ('phosphorus (P)', 1),
    'Eisen': ('iron (Fe)', 1000), 'Zink': ('zinc (Zn)', 1000),
    'Vitamin_A': ('vitamin A activity', 1), 'Carotin': ('beta-carotene', 1),
    'Vitamin_E': ('vitamin E activity', 1000), 'Folsaeure': ('folate', 1),
    'Vitamin_B1': ('vitamin B1 (thiamine)', 1000), 'Vitamin_B2': ('vitamin B2 (riboflavin)', 1000),
    'Vitamin_B6': ('vitamin B6 (pyridoxine)', 1000), 'Vitamin_C': ('vitamin C (ascorbic acid)', 1000),
}
SWISS_RAW_FATTY_ACIDS = ('fatty acids, monounsaturated', 'fatty acids, polyunsaturated')


def swiss_printed_steps():
    """Swiss id -> our column -> (printed value in our unit, step of the
    printed figure in our unit), e.g. iron "0.1" mg -> (100, 100) µg."""
    path = os.path.join(SOURCES, 'swiss-fcdb-5.3', 'full-dataset.tsv')
    if not os.path.exists(path):
        fail('source file missing: ' + path)
    with open(path, encoding='utf-8', newline='') as f:
        rows = list(csv.reader(f, delimiter='\t'))
    column = {}
    for index, name in enumerate(rows[0]):
        column.setdefault(name, index)

    def printed(text, factor):
        text = text.strip()
        decimals = len(text.split('.')[1]) if '.' in text else 0
        return float(text) * factor, factor * 10.0 ** -decimals

    figures = {}
    for row in rows[1:]:
        food = {}
        for ours, (theirs, factor) in SWISS_RAW.items():
            text = row[column[theirs]] if theirs in column else ''
            if text.strip():
                food[ours] = printed(text, factor)
        fatty = [row[column[n]].strip() for n in SWISS_RAW_FATTY_ACIDS]
        if all(fatty):
            # A sum is as precise as its coarsest printed term; a printed 0
            # says nothing about the precision.
            parts = [printed(t, 1000) for t in fatty]
            steps = [p[1] for p in parts if p[0] != 0] or [p[1] for p in parts]
            food['Unges_Fetts'] = (sum(p[0] for p in parts), max(steps))
        figures[row[0].strip()] = food
    return figures


def fill_missing(values, other):
    """Takes every value that values lack from other; returns their columns."""
    filled = [k for k in NUTRIENTS if values[k] is None and other[k] is not None]
    for k in filled:
        values[k] = other[k]
    return filled


class Corrections:
    """The hand-written corrections of korrekturen.csv by source id."""

    CONVERSION = ('per_100', 'specific_gravity')

    def __init__(self):
        self.rows = {}
        for row in read_semicolon('korrekturen.csv'):
            column = row['spalte']
            if column not in NUTRIENTS and column not in self.CONVERSION and column != 'fehlende':
                fail('korrekturen.csv: unknown column %s for %s' % (column, row['quelle']))
            if not row['grund'].strip():
                fail('korrekturen.csv: no reason for %s %s' % (row['quelle'], column))
            self.rows.setdefault(row['quelle'], []).append(row)
        self.used = set()

    def of(self, key):
        self.used.add(key)
        return self.rows.get(key, [])

    def conversion(self, key, src):
        """The Swiss source row with its conversion fields corrected."""
        src = dict(src)
        for row in self.of(key):
            if row['spalte'] in self.CONVERSION:
                if src[row['spalte']] == row['wert']:
                    fail('korrekturen.csv: %s %s is already %s' % (key, row['spalte'], row['wert']))
                src[row['spalte']] = row['wert']
        return src

    def apply(self, key, values, fill_from):
        """Corrects the values in place; returns the notes for #Quelle."""
        notes, corrected = [], []
        for row in self.of(key):
            column = row['spalte']
            if column == 'fehlende':
                filled = fill_missing(values, fill_from(row['wert']))
                if not filled:
                    fail('korrekturen.csv: %s lacks nothing that %s has' % (key, row['wert']))
                notes.append('%s (%s)' % (row['wert'], ','.join(filled)))
                continue
            corrected.append(column)
            if column in NUTRIENTS:
                value = float(row['wert'])
                if values[column] is not None and abs(values[column] - value) < 1e-9:
                    fail('korrekturen.csv: %s %s is already %s' % (key, column, row['wert']))
                values[column] = value
        if corrected:
            notes.append('korrigiert (%s)' % ','.join(corrected))
        return notes

    def check_all_used(self):
        unused = sorted(set(self.rows) - self.used)
        if unused:
            fail('korrekturen.csv names foods the build does not make: ' + ', '.join(unused))


def round_to_step(value, step):
    return round(value / step) * step


def vitamin_k_from_sr28():
    """Nutrient 430 (vitamin K1, µg per 100 g) for every SR28 food that has it."""
    archive = os.path.join(SOURCES, 'usda-sr28', 'NUT_DATA.7z')
    try:
        raw = subprocess.run(['7z', 'e', '-so', archive, 'NUT_DATA.txt'], check=True,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    except (OSError, subprocess.CalledProcessError) as error:
        fail('cannot unpack %s with 7z (Debian package p7zip-full): %s' % (archive, error))
    values = {}
    for line in raw.decode('latin-1').splitlines():
        fields = line.split('^')
        if len(fields) > 2 and fields[1] == '~430~' and fields[2] != '':
            values[fields[0].strip('~')] = float(fields[2])
    if len(values) < 1000:
        fail('vitamin K: only %d values found in NUT_DATA' % len(values))
    return values


class Purines:
    """Uric-acid equivalents per food description (mean of all measured rows)."""

    def __init__(self):
        sums = {}
        for row in read_source('usda-purine-2023', 'purines_uric_acid_equivalents.csv'):
            value = number(row['uric_acid_equiv_mg'])
            if value is None:
                continue
            total, count = sums.get(row['description'], (0.0, 0))
            sums[row['description']] = (total + value, count + 1)
        self.values = {k: total / count for k, (total, count) in sums.items()}

    def evaluate(self, expression, water=None, water_of=None):
        """'0.5*Bread, white + 0.1*Tuna, canned' -> (mg uric acid per 100 g, note).

        A factor written TM(<SR28 number>) scales the reference by dry matter:
        (100 - water of this food) / (100 - water of that SR28 food, which
        stands for the measured reference), e.g. cooked lentils from dried
        ones. The note gives the factor that was used."""
        total = 0.0
        notes = []
        for term in expression.split(' + '):
            match = re.match(r'^\s*(TM\((\d{5})\)|[0-9.]+)\*(.+)$', term)
            if match and match.group(2):
                if water is None:
                    fail('dry-matter factor without a water figure: ' + expression)
                reference = water_of(match.group(2))
                factor = (100.0 - water) / (100.0 - reference)
                name = match.group(3).strip()
                notes.append('%s*%s (Trockenmasse wie SR28:%s)' % (fmt(factor, 2), name, match.group(2)))
            elif match:
                factor, name = float(match.group(1)), match.group(3).strip()
                notes.append(term.strip())
            else:
                factor, name = 1.0, term.strip()
                notes.append(name)
            if name not in self.values:
                fail('purine reference not found: ' + name)
            total += factor * self.values[name]
        return total, ' + '.join(notes)


class PurineRules:
    """Ordered name patterns per rule set; a category uses the rule set named
    in kategorien.csv (its own code when none is named)."""

    def __init__(self):
        self.rules = []
        for row in read_semicolon('harnsaeure_regeln.csv'):
            if row['art'] not in ('gemessen', 'geschätzt', 'frei'):
                fail('bad kind in harnsaeure_regeln.csv: ' + row['art'])
            self.rules.append((row['kat'], re.compile(row['muster']), row['referenz'], row['art']))

    def find(self, rule_set, name):
        for kat, pattern, reference, kind in self.rules:
            if kat == rule_set and pattern.search(name):
                return reference, kind
        fail('no uric-acid rule for %s / %s' % (rule_set, name))


def sort_key(text):
    # German dictionary order: umlauts as their base letters, case ignored.
    text = text.replace('ß', 'ss')
    text = unicodedata.normalize('NFKD', text)
    text = ''.join(c for c in text if not unicodedata.combining(c))
    return text.casefold()


def build():
    categories = {r['code']: (r['Kategorie'], float(r['tier_anteil_standard']),
                              r['harnsaeure_regeln'] or r['code'])
                  for r in read_semicolon('kategorien.csv')}
    swiss = {r['id']: r for r in read_source('swiss-fcdb-5.3', 'swiss_per100g_selected.csv')}
    sr28 = {r['ndb_no']: r for r in read_source('usda-sr28', 'sr28_per100g_selected.csv')}
    vitamin_k = vitamin_k_from_sr28()
    purines = Purines()
    rules = PurineRules()
    matches = {r['ch_id']: r['ndb'] for r in read_semicolon('ch_sr28_zuordnung.csv')}
    printed = swiss_printed_steps()
    corrections = Corrections()

    def sr28_water(ndb):
        if ndb not in sr28 or number(sr28[ndb]['water_g']) is None:
            fail('no water figure for SR28 food ' + ndb)
        return number(sr28[ndb]['water_g'])

    foods = []

    def sr28_values(ndb):
        src = sr28[ndb]
        values = {ours: number(src[theirs]) for ours, theirs in SR28_FIELDS.items()}
        if values['Kohlenhydrate'] is None and values['Ballaststoffe'] is None:
            # No fibre figure, so no "available" carbohydrate: take the
            # carbohydrate by difference (it then still holds the fibre).
            values['Kohlenhydrate'] = number(src['carbohydrate_by_difference_g'])
        if values['Vitamin_A'] is None and number(src['vitamin_a_rae_ug']) == 0:
            values['Vitamin_A'] = 0.0  # no retinol and no provitamin A at all
        values['Vitamin_K'] = vitamin_k.get(ndb)
        return values

    def sr28_fill(key):
        ndb = key[len('SR28:'):] if key.startswith('SR28:') else None
        if ndb not in sr28:
            fail('korrekturen.csv: unknown SR28 food ' + key)
        return sr28_values(ndb)

    for row in read_semicolon('ch_lebensmittel.csv'):
        src = swiss.get(row['ch_id']) or fail('unknown Swiss id ' + row['ch_id'])
        src = corrections.conversion('CH:' + row['ch_id'], src)
        values = {ours: number(src[theirs]) for ours, theirs in SWISS_FIELDS.items()}
        if values['Unges_Fetts'] is None and number(src['mufa_mg']) is not None \
                and number(src['pufa_mg']) is not None:
            values['Unges_Fetts'] = number(src['mufa_mg']) + number(src['pufa_mg'])
        values['Vitamin_K'] = None
        if src['per_100'] == 'ml':
            # Per 100 ml -> per 100 g, rounded to the precision the source
            # printed (0.1 mg iron / 0.9 stays 0.1 mg, not 0.111 mg).
            density = number(src['specific_gravity']) or 1.0
            figures = printed.get(row['ch_id']) or fail('no printed figures for Swiss id ' + row['ch_id'])
            converted = {}
            for key, v in values.items():
                if v is None or key not in figures:
                    converted[key] = None if v is None else v / density
                    continue
                shown, step = figures[key]
                if abs(shown - v) > 1e-6 * max(1.0, abs(v)):
                    fail('Swiss id %s, %s: %s in the table, %s printed' % (row['ch_id'], key, v, shown))
                converted[key] = round_to_step(v / density, step)
            values = converted
        ndb = matches.get(row['ch_id'])
        filled = []
        if ndb:
            if ndb not in sr28:
                fail('unknown SR28 number %s for Swiss id %s' % (ndb, row['ch_id']))
            filled = fill_missing(values, sr28_values(ndb))
        notes = ['SR28:%s (%s)' % (ndb, ','.join(filled))] if filled else []
        notes += corrections.apply('CH:' + row['ch_id'], values, sr28_fill)
        source = '; '.join(['CH:' + row['ch_id']] + notes)
        foods.append((row, values, src['name_en'].strip(), source))

    for row in read_semicolon('sr28_lebensmittel.csv'):
        src = sr28.get(row['ndb']) or fail('unknown SR28 number ' + row['ndb'])
        values = sr28_values(row['ndb'])
        notes = corrections.apply('SR28:' + row['ndb'], values, sr28_fill)
        foods.append((row, values, src['long_desc'].strip(), '; '.join(['SR28:' + row['ndb']] + notes)))
    corrections.check_all_used()

    records = []
    names = set()
    for row, values, english, source in foods:
        code = row['kat']
        if code not in categories:
            fail('unknown category code ' + code)
        category, default_share, rule_set = categories[code]
        name = row['Nahrungsmittel'].strip()
        if len(name) > 40 or ';' in name or not name:
            fail('bad food name: ' + name)
        if name in names:
            fail('food name used twice: ' + name)
        names.add(name)
        if values['Energie'] is None or values['Eiweiss'] is None:
            fail('no energy or protein for ' + name)

        share = float(row['tier_anteil']) if row['tier_anteil'] else default_share
        animal = round(values['Eiweiss'] * share, 2)
        plant = round(values['Eiweiss'] - animal, 2)

        reference, kind = rules.find(rule_set, name)
        if kind == 'frei':
            uric, uric_note = 0.0, 'frei'
        else:
            uric, note = purines.evaluate(reference, values['Wasser'], sr28_water)
            uric_note = kind + ':' + note

        values['Energie'] = round(values['Energie'], DECIMALS['Energie'])
        record = {
            'Kategorie': category, 'Nahrungsmittel': name, 'Food': english[:40].strip(),
            'Joule': fmt(round(values['Energie'] * 4.184), 0),
            'Harnsaeure': fmt(uric, 1), 'Tier_EW': fmt(animal, 2), 'Pflanzl_EW': fmt(plant, 2),
            '#Quelle': source, '#Harnsaeure_Quelle': uric_note,
        }
        for key in NUTRIENTS:
            record[key] = fmt(values[key], DECIMALS.get(key, 3))
        records.append(record)

    assign_numbers(records, read_numbers(OUTPUT))
    records.sort(key=lambda r: (sort_key(r['Kategorie']), sort_key(r['Nahrungsmittel'])))
    return records


def source_id(quelle):
    """'CH:378; SR28:09003 (Vitamin_K)' -> 'CH:378'."""
    return quelle.split(';')[0].split()[0]


def read_numbers(path):
    """Source id -> NM_Nr of the table as it stands (empty when there is none)."""
    if not os.path.exists(path):
        return {}
    numbers = {}
    with open(path, encoding='utf-8', newline='') as f:
        for row in csv.DictReader(f, delimiter=';'):
            key = source_id(row['#Quelle'])
            if key in numbers:
                fail('source id %s twice in %s' % (key, path))
            numbers[key] = int(row['NM_Nr'])
    return numbers


def assign_numbers(records, numbers):
    """Keeps the number of every food already in the table; new foods get the
    numbers after the highest one in use, in category and name order."""
    keys = set()
    for record in records:
        key = source_id(record['#Quelle'])
        if key in keys:
            fail('source id used for two foods: ' + key)
        keys.add(key)
    lost = sorted(set(numbers) - keys, key=lambda k: numbers[k])
    if lost:
        fail('foods of the table no longer built (their numbers would be lost): '
             + ', '.join('%d %s' % (numbers[k], k) for k in lost))
    next_number = max(numbers.values(), default=0) + 1
    new = [r for r in records if source_id(r['#Quelle']) not in numbers]
    new.sort(key=lambda r: (sort_key(r['Kategorie']), sort_key(r['Nahrungsmittel'])))
    for record in records:
        key = source_id(record['#Quelle'])
        if key in numbers:
            record['NM_Nr'] = str(numbers[key])
    for record in new:
        record['NM_Nr'] = str(next_number)
        next_number += 1
    if next_number > FIRST_COMPUTED:
        fail('measured foods reach number %d, where the computed foods begin' % (next_number - 1))


def render(records):
    out = io.StringIO()
    writer = csv.writer(out, delimiter=';', lineterminator='\n', quoting=csv.QUOTE_MINIMAL)
    writer.writerow(COLUMNS)
    for record in records:
        writer.writerow([record[c] for c in COLUMNS])
    return out.getvalue()


def main():
    text = render(build())
    if '--check' in sys.argv[1:]:
        with open(OUTPUT, encoding='utf-8') as f:
            if f.read() != text:
                fail(OUTPUT + ' is not up to date')
        return
    os.makedirs(os.path.dirname(OUTPUT), exist_ok=True)
    with open(OUTPUT, 'w', encoding='utf-8', newline='') as f:
        f.write(text)
    print('wrote %s (%d foods)' % (OUTPUT, text.count('\n') - 1))


if __name__ == '__main__':
    main()
