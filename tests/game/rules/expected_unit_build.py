#!/usr/bin/env python3
"""Expected values of the Game's unit build test (test_game_unit_build.cpp), computed from the
written rules with their own generator, apart from the code under test. Run it to regenerate
the tables in the test: python3 expected_unit_build.py"""

import math

MASK = 0xFFFFFFFF


class Rand:
    def __init__(self, seed):
        self.state = seed & MASK
        self.draws = 0

    def __call__(self):
        self.state = (self.state * 214013 + 2531011) & MASK
        self.draws += 1
        return (self.state >> 16) & 0x7FFF


def trunc(x):
    return int(math.trunc(x))


def cmod(a, b):  # C's remainder (both operands non-negative here)
    return a % b


# ---- the fixture (the same values as the test) ----
MAXLV = 30
CLASS_INIT = [30, 10, 10, 8, 6, 5, 7, 4, 9]
CLASS_FINAL = [200, 80, 90, 70, 60, 55, 65, 50, 75]
RECORD_INIT4, RECORD_FINAL4 = 6, 0          # parameter 4 is the record's own and does not grow
RATE = [1.0, 0.5, 1.0, 1.0, 1.0, 0.0, 1.5, 1.0, 1.0]
PMAX = [999] * 9
GROWTH_MIN, GROWTH_MAX, PER_SCOUT, GROWTH_STEP = 3, 5, 0.5, 2
CHANGE_AMOUNT, CHANGE_COUNT = 1, 2
TIMING_MIN, TIMING_MAX = -4, 4
SENSE_MIN, SENSE_MAX, SENSE_STEP = 1, 3, 1
CATEGORY_RATE = [1.0, 0.5]
CLASS_SENSE = [3, 1]
# skills of list 0: (category, unused, learn rate, per sense, lv min, lv max, lv per sense)
SKILLS = {1: (0, 0, 50, 0.0, 3, 8, 0.5), 2: (1, 0, 30, 10.0, 5, 12, 1.0),
          3: (0, 1, 90, 0.0, 2, 2, 0.0), 4: (0, 0, 0, 0.0, 4, 4, 0.0)}
SLOTS = 4
SCOUT = 2
import os
SEED = int(os.environ.get("SEED", "5"))

start = [CLASS_INIT[k] for k in range(9)]
end = [CLASS_FINAL[k] for k in range(9)]
grows = [1] * 9
start[4], end[4], grows[4] = RECORD_INIT4, RECORD_INIT4, 0


def eligible(k):
    return grows[k] != 0 and RATE[k] > 0


def roll_percent_real(rand, p):
    if p <= 0:
        return False
    r = rand() % 1000 + 1
    return 10 * p >= r


def build(options):
    rand = Rand(SEED)
    unit = {}
    # growth timing
    timing = cmod(rand(), TIMING_MAX - TIMING_MIN + 1) + TIMING_MIN
    unit['timing'] = timing
    M = MAXLV
    A = timing / (5.0 * M - 10)
    W = -0.05 * (2 + 8.0 / (M - 2))
    B = timing * W - 4.0 / (M - 2) - 10 * W
    growth = []
    for k in range(9):
        D = (end[k] - start[k]) * 100
        per = trunc(D / float(M - 1) + 0.5)
        table = [0] * M
        for i in range(2, M + 1):
            table[i - 1] = trunc((i * A + B) * per)
        growth.append(table)
    unit['growth'] = growth
    # carries
    if options.get('noRandomGrowth'):
        carry = [50] * 9
    else:
        carry = [rand() % 91 for _ in range(9)]
    unit['carry'] = list(carry)
    bonus = [[0] * M for _ in range(9)]
    counter = [0] * 9
    if not options.get('noRandomGrowth') and any(eligible(k) for k in range(9)):
        P = trunc(cmod(rand(), GROWTH_MAX - GROWTH_MIN + 1) + GROWTH_MIN + SCOUT * PER_SCOUT)
        while P > 0:
            k = rand() % 9
            if not eligible(k):
                continue
            c = min(GROWTH_STEP, P)
            P -= c
            counter[k] += trunc(c * 100 * RATE[k])
        for _ in range(CHANGE_COUNT):
            i = rand() % 9
            while not eligible(i):
                i = rand() % 9
            j = rand() % 9
            while not eligible(j):
                j = rand() % 9
            counter[i] = trunc(counter[i] + CHANGE_AMOUNT * 100 * RATE[i])
            counter[j] = trunc(counter[j] - CHANGE_AMOUNT * 100 * RATE[j])
        for k in range(9):
            sign = -1 if counter[k] < 0 else 1
            for _ in range(abs(counter[k])):
                n = rand() % (M - 1) + 1
                bonus[k][n] += sign
    unit['counter'] = counter
    unit['bonus'] = bonus
    # senses
    sense = list(CLASS_SENSE)
    increase = [0, 0]
    if not options.get('noRandomSense'):
        P = float(cmod(rand(), SENSE_MAX - SENSE_MIN + 1) + SENSE_MIN) + SCOUT * 0.0
        P = min(P, SENSE_MAX)
        table = [0.0, 0.0]
        while P > 0:
            rand() % 1          # the skill list (one list)
            j = rand() % 2
            if not CATEGORY_RATE[j] > 0:
                continue
            c = min(SENSE_STEP, P)
            P -= c
            table[j] += CATEGORY_RATE[j] * c
        increase = [trunc(t) for t in table]
        sense = [min(CLASS_SENSE[j] + increase[j], 99) for j in range(2)]
    unit['sense'] = sense
    # random learnable skills
    plan = []
    mode = options.get('skillMode', 0)
    levelMode = options.get('levelMode', 0)
    if mode != 2:
        for n in (1, 2, 3, 4):
            cat, unused, rate, perSense, lvMin, lvMax, lvPerSense = SKILLS[n]
            if unused:
                continue
            s = sense[cat]
            if s <= 0:
                continue
            p = s * perSense + rate
            taken = p > 0 if mode == 1 else roll_percent_real(rand, p)
            if not taken:
                continue
            c = trunc(s * lvPerSense)
            if levelMode == 1:
                lv = (lvMin + lvMax) // 2 - c
            elif levelMode == 2:
                lv = lvMin - c
            elif levelMode == 3:
                lv = lvMax - c
            else:
                lv = cmod(rand(), lvMax - lvMin + 1) + lvMin - c
            plan.append((n, max(lv, 2)))
    unit['plan'] = plan
    unit['draws'] = rand.draws
    unit['next'] = rand()
    # level 1 and the levels up to 30
    value = [start[k] + bonus[k][0] for k in range(9)]
    levels = {1: list(value)}
    held = []
    pending = list(plan)
    learnt = {}
    c = list(carry)
    for level in range(1, M):
        for k in range(9):
            s = growth[k][level] + c[k] + bonus[k][level]
            if s >= 0:
                gain, c[k] = s // 100, s % 100
            else:
                whole = trunc(s / 100)
                gain, c[k] = whole - 1, s - 100 * whole + 100
            value[k] = max(0, min(PMAX[k], value[k] + gain))
        newLevel = level + 1
        for entry in list(pending):
            if entry[1] <= newLevel:
                pending.remove(entry)
                if entry[0] not in held and len(held) < SLOTS:
                    held.append(entry[0])
                    learnt[entry[0]] = newLevel
        levels[newLevel] = list(value)
    unit['levels'] = levels
    unit['learnt'] = learnt
    return unit


VARIANTS = [
    ('normal', {}),
    ('noRandomGrowth', {'noRandomGrowth': True}),
    ('noRandomSense', {'noRandomSense': True}),
    ('allPossible', {'skillMode': 1}),
    ('noSkills', {'skillMode': 2}),
    ('levelMiddle', {'levelMode': 1}),
    ('levelMin', {'levelMode': 2}),
    ('levelMax', {'levelMode': 3}),
]


def arr(values):
    return '{' + ', '.join(str(v) for v in values) + '}'


for name, options in VARIANTS:
    u = build(options)
    plan = ', '.join('{%d, %d}' % p for p in u['plan'])
    print('// %s: %d draws' % (name, u['draws']))
    print('{"%s", %d, %s, %s, %s, {%s}, %d, %d, %s, %s, %s},' % (
        name, u['timing'], arr(u['carry']), arr(u['counter']), arr(u['sense']), plan,
        u['draws'], u['next'], arr(u['levels'][10]), arr(u['levels'][30]),
        arr([u['learnt'].get(n, 0) for n in (1, 2, 3, 4)])))
print()
u = build({})
print('// growth table of parameter 0 (hundredths, levels 1..30)')
print(arr(u['growth'][0]))
print('// every level of the normal variant')
for level in range(1, MAXLV + 1):
    print(arr(u['levels'][level]) + ',')
