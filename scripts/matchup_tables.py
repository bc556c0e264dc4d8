#!/usr/bin/env python3
"""Writes src/battle/field/matchup_tables.cpp from the two matchup tables of
the battle's rule document (markdown), checking every row's width and the
tables' row counts so that a mistyped cell cannot slip through.

usage: scripts/matchup_tables.py RULES.md > src/battle/field/matchup_tables.cpp
"""
import re
import sys


def rows_after(lines, header_start):
    for i, line in enumerate(lines):
        if line.startswith(header_start):
            out = []
            for row in lines[i + 2:]:
                if not row.startswith('|'):
                    break
                out.append([c.strip() for c in row.strip().strip('|').split('|')])
            return out
    sys.exit('table not found: ' + header_start)


def main():
    lines = open(sys.argv[1], encoding='utf-8').read().splitlines()
    race = rows_after(lines, '| race | entries 0..6')
    if len(race) != 16:
        sys.exit('race table: %d rows' % len(race))
    race_rows = []
    for r, cells in enumerate(race):
        if int(cells[0]) != r:
            sys.exit('race table: row %s out of order' % cells[0])
        groups = [list(map(int, c.split())) for c in cells[1:]]
        if [len(g) for g in groups] != [7, 16, 16]:
            sys.exit('race %d: widths %s' % (r, [len(g) for g in groups]))
        race_rows.append(groups[0] + groups[1] + groups[2])
    form = rows_after(lines, '| a \\ b |')
    if len(form) != 10:
        sys.exit('formation table: %d rows' % len(form))
    form_rows = []
    for a, cells in enumerate(form):
        if int(cells[0]) != a or len(cells) != 11:
            sys.exit('formation row %d malformed' % a)
        pairs = []
        for c in cells[1:]:
            m = re.fullmatch(r'(-?\d+), (-?\d+)', c)
            if not m:
                sys.exit('formation row %d: cell %r' % (a, c))
            pairs.append((int(m.group(1)), int(m.group(2))))
        form_rows.append(pairs)

    print('// Written by scripts/matchup_tables.py; do not edit by hand.')
    print('#include "battle/field/matchup_tables.h"')
    print()
    print('namespace battle {')
    print()
    print('const int16_t RaceMatchupTable[kRaceRows][kRaceEntries] = {')
    for row in race_rows:
        print('    {' + ', '.join(str(v) for v in row) + '},')
    print('};')
    print()
    print('const FormationBonus FormationMatchupTable[kFormations][kFormations] = {')
    for pairs in form_rows:
        print('    {' + ', '.join('{%d, %d}' % p for p in pairs) + '},')
    print('};')
    print()
    print('}  // namespace battle')


if __name__ == '__main__':
    main()
