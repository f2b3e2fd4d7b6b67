#!/usr/bin/env python3
"""End-to-end scenarios: the real game as a player meets it, one scenario per test.

    scenarios.py SCENARIO DORIM_BINARY DATA_DIR
"""

import ctypes
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (Failure, SCREEN as SCREEN_SPEC, STEP, check, is_green, is_orange, is_red, run,  # noqa: E402
                     wait_until)

CLIENT_SIZE = (800, 580)
DATA_NAME = re.compile(r"[A-Za-z0-9_]+\.(ase|jpg|png|wav)", re.I)

# Where the overlay writes (client coordinates): each text's rectangle is 20 pixels high.
LOADING_RECT = (300, 20, 480, 20)
# New Game, Players, Help, Pace, Sound, Status, Computers, Rules, Text size, Statistics, Exit:
# Exit stays last.
MENU_ITEM_COUNT = 11
EXIT_ITEM = MENU_ITEM_COUNT - 1
STATISTICS_ITEM = EXIT_ITEM - 1
MENU_ITEM_RECT = [(360, 200 + 20 * i, 200, 20) for i in range(MENU_ITEM_COUNT)]
HELP_TITLE_RECT = (100, 40, 200, 20)
HELP_LINES_RECT = (30, 80, 500, 220)
# The statistics page: its title where the help page's stands, its key line where the help page
# has none, the question to clear below it; the question to abandon a game left of the menu's items.
STATISTICS_TITLE_RECT = (100, 40, 100, 20)
STATISTICS_KEYS_RECT = (30, 352, 420, 16)
CLEAR_QUESTION_RECT = (30, 382, 380, 16)
ABANDON_QUESTION_RECT = (232, 282, 120, 16)

# The hand's reach: x -27..32 and y 104..114, three units of x to a column, six of y to a row,
# one unit of x per four mouse counts.
COLUMN_COUNTS = 12
ROW_COUNTS = 28


# ---------------------------------------------------------------------------------------------
# What a player sees
# ---------------------------------------------------------------------------------------------

def text_pixels(game, rect, colour):
    return game.shot().count(rect, colour)


def loading_shown(game):
    return text_pixels(game, LOADING_RECT, is_red) > 40


def wait_dealt(game, timeout=25):
    """The loading notice shows and then goes: the deal has ended and the players are started."""
    wait_until(lambda: loading_shown(game), 15, "the loading notice")
    wait_until(lambda: not loading_shown(game), timeout, "the end of the deal (loading notice gone)")
    time.sleep(STEP)


def selected_menu_item(game):
    """The number of the menu item drawn in green, or None when no item is green."""
    shot = game.shot()
    counts = [shot.count(rect, is_green) for rect in MENU_ITEM_RECT]
    best = max(range(MENU_ITEM_COUNT), key=lambda i: counts[i])
    return best if counts[best] > 30 else None


# A strip of the menu's panel right of its items' text: dark only while the menu stands (the lowest
# items' places lie over the rack, whose red numerals alone would look like menu items).
MENU_PANEL_STRIP = (562, 200, 22, 220)


def menu_shown(game):
    shot = game.shot()
    strip = MENU_PANEL_STRIP
    samples = ((strip[2] + 1) // 2) * ((strip[3] + 1) // 2)
    dark = shot.count(strip, is_panel_dark, 2) > 0.8 * samples
    return dark and sum(shot.count(rect, is_red) for rect in MENU_ITEM_RECT) > 60


def help_shown(game):
    shot = game.shot()
    return shot.count(HELP_TITLE_RECT, is_orange) > 20 and shot.count(HELP_LINES_RECT, is_orange, 2) > 200


def statistics_shown(game):
    shot = game.shot()
    return shot.count(STATISTICS_TITLE_RECT, is_orange) > 20 and shot.count(STATISTICS_KEYS_RECT, is_orange) > 100


def clear_question_shown(game):
    return text_pixels(game, CLEAR_QUESTION_RECT, is_red) > 100


def abandon_question_shown(game):
    return text_pixels(game, ABANDON_QUESTION_RECT, is_red) > 60


def start_game(desk, binary, data_dir, **kwargs):
    game = desk.start(binary, os.path.abspath(data_dir), **kwargs)
    game.find_window()
    check(game.size == CLIENT_SIZE, "client area is %dx%d, not %dx%d" % (game.size + CLIENT_SIZE))
    game.focus()
    return game


def missing_file_lines(game, names=None):
    """stderr lines that name one of the game's data files."""
    lines = []
    for line in game.err.texts():
        for m in DATA_NAME.finditer(line):
            if names is None or m.group(0) in names:
                lines.append(line)
                break
    return lines


# ---------------------------------------------------------------------------------------------
# What a player does
# ---------------------------------------------------------------------------------------------

def hand_to_slot(game, column, row):
    """Drives the hand to the far lower left, clamped there, and then over (column, row)."""
    game.move(-1000, 1000, pause=0.05)
    game.move(COLUMN_COUNTS * column + COLUMN_COUNTS // 2, -ROW_COUNTS * row - 2, pause=0.05)


def sweep(game, button, rows):
    """Holds a button while the hand passes every slot of the rows in order, as a player drags."""
    for row in rows:
        hand_to_slot(game, 0, row)
        game.button_down(button)
        time.sleep(0.04)
        for _ in range(19):
            game.move(COLUMN_COUNTS, 0, pause=0.04)
        game.button_up(button)
        time.sleep(0.05)
    time.sleep(STEP)


def lift_any(game):
    sweep(game, 1, (0, 1))


def put_into_empty(game):
    sweep(game, 3, (1, 0))


def press_until(game, key, pattern, start, timeout=6, per_try=0.8):
    """Presses key until a stdout line matching pattern appears after index start."""
    deadline = time.monotonic() + timeout
    while True:
        game.key(key)
        try:
            return game.wait_line(pattern, start, per_try)
        except Failure:
            if time.monotonic() > deadline:
                raise Failure("pressing %s brought no line matching %r within %.0f s" % (key, pattern, timeout))


def computers_take(game, start, players):
    """Lines "User 1: N" .. "User players-1: N", in player order, after index start; returns the ids
    and the index after the last."""
    ids = []
    index = start
    for player in range(1, players):
        i, m = game.wait_line(r"User (-?\d+): (-?\d+)", index, timeout=8)
        check(int(m.group(1)) == player, "after the human's put-down, %r came where User %d was due"
              % (m.group(0), player))
        ids.append(int(m.group(2)))
        index = i + 1
    return ids, index


def user_lines_after(game, start):
    return [t for t in game.out.texts()[start:] if t.startswith("User ")]


def human_board_columns(game):
    """Columns of the human's lower row that show a piece's face, seen from the start view with the
    hand moved away to the upper right (the row spans x 35..769 of the client area)."""
    shot = game.shot()
    filled = []
    for column in range(20):
        x = int(35 + 36.7 * column) + 4
        cream = shot.count((x, 372, 28, 50), lambda r, g, b: r > 225 and g > 215 and b > 190)
        if cream > 0.4 * 28 * 50:
            filled.append(column)
    return filled


def wait_human_dealt(game, pieces=15):
    """The players' dealing turns have given the human its pieces, in the lowest slots."""
    hand_to_slot(game, 19, 1)
    wanted = list(range(pieces))
    wait_until(lambda: human_board_columns(game) == wanted, 15,
               "the human's board to hold %d pieces in slots 0..%d" % (pieces, pieces - 1))


def wait_still(game, quiet=1.3, timeout=12):
    """The picture stays the same for `quiet` seconds: the dealing turns have all been played."""
    state = {"shot": game.shot(), "since": time.monotonic()}

    def still():
        shot = game.shot()
        if shot.raw != state["shot"].raw:
            state["shot"], state["since"] = shot, time.monotonic()
        return time.monotonic() - state["since"] >= quiet

    wait_until(still, timeout, "the picture to stay still for %.1f s" % quiet, poll=0.1)


def start_at_opening_put_down(desk, binary, data_dir):
    """The game started and its deal over: the computers' dealing turns done, the human due for the
    opening put-down."""
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    wait_human_dealt(game)
    wait_still(game)
    return game


def opening_put_down(game, players, check_empty_hand=False):
    """The starting human holds 15: lift one and press R; the computers then take in order."""
    wait_human_dealt(game)
    start = game.line_count()
    if check_empty_hand:
        time.sleep(3.3)  # the computers' second dealing turns and their pauses
        game.key("r")
        time.sleep(0.6)
        check(not user_lines_after(game, start), "R without a piece in the hand passed the turn")
    lift_any(game)
    i, _ = press_until(game, "r", r"User \d+: -?\d+", start, timeout=10)
    return computers_take(game, i, players)


def human_round(game, players, check_put_back=False):
    """T takes ("Hand N"), then a piece goes down with R and the computers take in order."""
    start = game.line_count()
    i, m = press_until(game, "t", r"Hand (-?\d+)", start)
    hand_id = int(m.group(1))
    check(0 <= hand_id <= 105, "the human took piece %d" % hand_id)
    time.sleep(1.2)  # the game holds the put-down back for a second after a take
    if check_put_back:
        # The taken piece goes into an empty slot: 15 on the board, none in the hand, so R must not
        # pass the turn until a piece is lifted again.
        put_into_empty(game)
        mark = game.line_count()
        game.key("r")
        time.sleep(0.8)
        check(not user_lines_after(game, mark), "R with 15 pieces on the board and none in the hand passed the turn")
        lift_any(game)
    j, _ = press_until(game, "r", r"User \d+: -?\d+", i + 1)
    ids, end = computers_take(game, j, players)
    return hand_id, ids


def play_rounds(game, players, rounds):
    taken = []
    ids, _ = opening_put_down(game, players, check_empty_hand=True)
    taken += ids
    for n in range(rounds):
        hand_id, ids = human_round(game, players, check_put_back=(n == 0))
        taken += [hand_id] + ids
    check(len(set(taken)) == len(taken), "a piece was taken twice: %s" % taken)
    check(all(0 <= t <= 105 for t in taken), "ids out of range: %s" % taken)
    return taken


def exit_from_menu(game):
    game.key("Escape")
    wait_until(lambda: selected_menu_item(game) == 0, 5, "the menu with New Game selected")
    game.key("Up")
    wait_until(lambda: selected_menu_item(game) == EXIT_ITEM, 5, "Exit selected")
    game.key("Return")
    return game.wait_exit(10)


def check_settings(game, size):
    settings = game.settings()
    check(settings is not None, "no settings file was written")
    check("[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim]" in settings["text"],
          "the settings file lacks the game's key:\n" + settings["text"])
    values = settings["values"]
    check(values.get("Width") == size[0] and values.get("Height") == size[1],
          "settings hold %s, the last client area was %dx%d" % (values, size[0], size[1]))


# ---------------------------------------------------------------------------------------------
# Scenarios
# ---------------------------------------------------------------------------------------------

# Where each player's board stands from the start view: the human's in front, player 1's at the
# left, player 2's across the table, player 3's at the right.
BOARD_PLACES = {0: (60, 300, 680, 50), 1: (20, 240, 100, 60), 2: (270, 190, 260, 40), 3: (680, 240, 100, 60)}


def is_wood(r, g, b):
    return 170 < r < 250 and 130 < g < 210 and 70 < b < 160 and r > g > b


def boards_shown(game):
    """The players whose board stands at its place, by the wood showing there."""
    shot = game.shot()
    shown = []
    for player, rect in sorted(BOARD_PLACES.items()):
        if shot.count(rect, is_wood, 2) > 0.3 * (rect[2] // 2) * (rect[3] // 2):
            shown.append(player)
    return shown


def scenario_startup(desk, binary, data_dir):
    game = start_game(desk, binary, data_dir)
    check(game.title() == "Dorim", "window title is %r" % game.title())
    wait_dealt(game)
    check(game.process.poll() is None, "the game ended after dealing")
    missing = missing_file_lines(game)
    check(not missing, "stderr names data files:\n" + "\n".join(missing))
    game.save_shot("startup-dealt")
    check(boards_shown(game) == [0, 1, 2], "boards shown: %s, not the three of players 0, 1, 2" % boards_shown(game))
    # Three players by default: the opening put-down passes the turn to players 1 and 2 in order.
    opening_put_down(game, 3)


def scenario_turns(desk, binary, data_dir):
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    taken = play_rounds(game, 3, rounds=3)
    check(len(taken) == 2 + 3 * 3, "taken pieces: %s" % taken)


# Where the first put-down of each player shows from the start camera (client coordinates): the
# human's lies beyond the stock, player 1's at the left between its board and the stock, player 2's
# in front of the far board.
FIRST_PUT_DOWN_RECTS = {0: (252, 248, 16, 14), 1: (158, 250, 18, 12), 2: (510, 228, 16, 12)}


def is_cream(r, g, b):
    return r > 190 and g > 180 and b > 140


def scenario_put_down_rows(desk, binary, data_dir):
    """The pieces put down do not vanish: each lands face up on its player's row and stays there."""
    game = start_at_opening_put_down(desk, binary, data_dir)
    before = game.shot()
    opening_put_down(game, 3)
    hand_to_slot(game, 19, 1)
    wait_still(game)
    after = game.save_shot("put-down-rows")
    shot = game.shot()
    for player, rect in sorted(FIRST_PUT_DOWN_RECTS.items()):
        was, now = before.count(rect, is_cream), shot.count(rect, is_cream)
        check(was < 4, "player %d's row place shows %d cream pixels before any put-down" % (player, was))
        check(now >= 12, "player %d's first put-down is not on its row: %d cream pixels at %s (see %s)"
              % (player, now, rect, after))


def scenario_menu(desk, binary, data_dir):
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    check(boards_shown(game) == [0, 1, 2], "boards shown: %s" % boards_shown(game))

    # Esc: "Menu" on stdout for every frame it is held, and the menu with "New Game" in green.
    start = game.line_count()
    game.key("Escape", hold=0.25)
    menu_lines = [t for t in game.out.texts()[start:] if t == "Menu"]
    check(len(menu_lines) >= 3, "Esc held for 0.25 s wrote %d Menu lines" % len(menu_lines))
    wait_until(lambda: selected_menu_item(game) == 0, 5, "the menu with New Game in green")
    check(menu_shown(game), "the other menu items are not drawn in red")

    # Players item: Down selects it, Left turns 3 into 2 (the text changes, the item stays green).
    game.key("Down")
    wait_until(lambda: selected_menu_item(game) == 1, 5, "the players item selected")
    before = game.shot().crop_bytes(MENU_ITEM_RECT[1])
    game.key("Left")
    wait_until(lambda: game.shot().crop_bytes(MENU_ITEM_RECT[1]) != before, 5, "the player count to change")
    game.key("Up")
    wait_until(lambda: selected_menu_item(game) == 0, 5, "New Game selected again")

    # New Game: the menu goes, the game in progress asks first; yes starts a new deal (loading
    # notice) that ends with two players.
    game.key("Return")
    wait_until(lambda: selected_menu_item(game) is None, 5, "the menu to close")
    wait_until(lambda: abandon_question_shown(game), 5, "the question to abandon the game")
    game.key("Return")
    for deal in range(3):
        wait_dealt(game)
        check(boards_shown(game) == [0, 1], "after a two-player New Game the boards shown are %s" % boards_shown(game))
        ids, end = opening_put_down(game, 2)
        # With two players the turn comes straight back to the human: T takes at once, unless the
        # deal let the computer win with its first take (counted in the settings file at once).
        try:
            i, m = press_until(game, "t", r"Hand (-?\d+)", end)
            break
        except Failure:
            if deal == 2 or (game.settings() or {"values": {}})["values"].get("Lost2", 0) == 0:
                raise
            game.key("F5")  # a finished game asks nothing: deal again
    stray = [t for t in game.out.texts()[end:i] if t.startswith("User 2")]
    check(not stray, "player 2 took in a two-player game: %s" % stray)

    # Help: Esc, down to "Help", Enter shows the page; Esc hides it and opens no menu.
    game.key("Escape")
    wait_until(lambda: selected_menu_item(game) == 0, 5, "the menu")
    game.key("Down")
    game.key("Down")
    wait_until(lambda: selected_menu_item(game) == 2, 5, "Help selected")
    game.key("Return")
    wait_until(lambda: help_shown(game), 5, "the help page")
    check(selected_menu_item(game) is None, "the menu is drawn over the help page")
    game.save_shot("help")
    game.key("Escape")
    wait_until(lambda: not help_shown(game), 5, "the help page to close")
    time.sleep(STEP)
    check(selected_menu_item(game) is None, "Esc on the help page opened the menu")

    # Exit: status 0 and the settings hold the client size.
    size = game.size
    status = exit_from_menu(game)
    check(status == 0, "Exit ended the game with status %d" % status)
    check_settings(game, size)


def scenario_close(desk, binary, data_dir):
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    # A player drags the window to another size, then closes it with the window manager.
    desk.xdotool("windowsize", str(game.window), "640", "480")
    wait_until(lambda: (game.update_geometry(), game.size)[1] == (640, 480), 5, "the window to take 640x480")
    time.sleep(0.5)
    desk.x.send_close(game.window)
    status = game.wait_exit(10)
    check(status == 0, "closing the window ended the game with status %d" % status)
    check_settings(game, (640, 480))
    # The next start reads them back and opens its window at the size the player left it.
    again = desk.start(binary, os.path.abspath(data_dir), home=game.home)
    again.find_window()
    check(again.size == (640, 480), "second start: client area %dx%d, not the stored 640x480" % again.size)
    check(again.title() == "Dorim", "second start: window title %r" % again.title())
    desk.x.send_close(again.window)
    check(again.wait_exit(10) == 0, "second start: closing ended the game with status %d" % again.process.returncode)
    check_settings(again, (640, 480))


def scenario_display_lost(desk, binary, data_dir):
    """The X server goes away under a game in play: the game ends at once, with status 1 and a line
    that says why, instead of hanging with its threads."""
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    desk.x.close()  # the harness's own connection would meet the same loss
    desk.server.process.kill()
    desk.server.process.wait()
    status = game.wait_exit(10)
    check(status == 1, "losing the display ended the game with status %d, not 1" % status)
    game.err.thread.join(2)
    lines = game.err.texts()
    check("Dorim: the connection to the display was lost" in lines, "stderr:\n" + "\n".join(lines))


def scenario_camera(desk, binary, data_dir):
    game = start_at_opening_put_down(desk, binary, data_dir)
    home = game.shot()
    # Hold C and move the mouse: the view turns while the hand stays where it is.
    game.key_down("c")
    time.sleep(STEP)
    for _ in range(10):
        game.move(30, -40, pause=0.03)
    time.sleep(STEP)
    game.key_up("c")
    time.sleep(STEP)
    turned = game.shot()
    change = home.difference(turned)
    check(change > 0.10, "holding C and moving the mouse changed %.1f%% of the picture" % (100 * change))
    game.save_shot("camera-turned")
    # M flies the camera back: the picture returns to the start view.
    game.key("m")
    wait_until(lambda: home.difference(game.shot()) < 0.01, 8, "the camera to fly home")
    # While a flight runs or after it, C and the mouse still turn the view.
    game.key_down("c")
    time.sleep(STEP)
    game.move(-200, 0, pause=STEP)
    game.key_up("c")
    check(home.difference(game.shot()) > 0.05, "after the flight home, C no longer turns the view")


def lonely_binary(desk, binary):
    """The program copied where no data folder stands beside it, so that a damaged working folder
    is the fullest the game can find: it plays there, naming what it lacks."""
    folder = desk.make_dir("lonely-program")
    shutil.copy(binary, os.path.join(folder, "dorim"))
    return os.path.join(folder, "dorim")


def check_readers_name(game, data, names):
    """The start names the files missing from the data folder in one line, and each reader names
    its own file, missing or not."""
    lines = game.err.texts()
    notes = [t for t in lines if t.startswith("Dorim: no folder holds all the data files")]
    check(len(notes) == 1, "not one line about the data folder; stderr:\n" + "\n".join(lines))
    for name in names:
        missing = not os.path.isfile(os.path.join(data, name))
        check((name in notes[0]) == missing, "the data folder line on %s: %s" % (name, notes[0]))
        own = [t for t in lines if name in t and t not in notes]
        check(own, "no reader's line names %s; stderr:\n%s" % (name, "\n".join(lines)))
        print("stderr: " + own[0])


def scenario_bad_data(desk, binary, data_dir):
    data = desk.copy_data(data_dir)
    os.remove(os.path.join(data, "HandA005.ase"))
    with open(os.path.join(data, "R05.jpg"), "wb") as f:
        f.write(b"\xff\xd8\xff\xe0 this is not a picture " * 8)
    game = start_game(desk, lonely_binary(desk, binary), data)
    wait_dealt(game)
    check_readers_name(game, data, ("HandA005.ase", "R05.jpg"))
    play_rounds(game, 3, rounds=1)
    check(game.process.poll() is None, "the game ended while playing without its hand mesh")


def scenario_stray_mesh(desk, binary, data_dir):
    """A working folder with one of the game's meshes in it is no data folder: the game plays from
    its own, naming no file."""
    folder = desk.make_dir("stray")
    shutil.copy(os.path.join(data_dir, "PieceA002.ase"), folder)
    game = start_game(desk, binary, folder, cwd=folder)
    wait_dealt(game)
    missing = missing_file_lines(game)
    check(not missing, "a stray mesh made its folder the data folder:\n" + "\n".join(missing))
    check(boards_shown(game) == [0, 1, 2], "boards shown: %s" % boards_shown(game))
    check(exit_from_menu(game) == 0, "Exit did not end the game cleanly")


def scenario_odd_files(desk, binary, data_dir):
    """A folder where a texture should be and a named pipe where a mesh should be: the game starts,
    names both, plays and leaves through its menu with status 0."""
    data = desk.copy_data(data_dir)
    os.remove(os.path.join(data, "Felt.jpg"))
    os.mkdir(os.path.join(data, "Felt.jpg"))
    os.remove(os.path.join(data, "PieceB000.ase"))
    os.mkfifo(os.path.join(data, "PieceB000.ase"))
    game = start_game(desk, lonely_binary(desk, binary), data)
    wait_dealt(game)
    check_readers_name(game, data, ("Felt.jpg", "PieceB000.ase"))
    play_rounds(game, 3, rounds=1)
    status = exit_from_menu(game)
    check(status == 0, "leaving through the menu ended the game with status %d" % status)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s is not a PNG file" % path)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def scenario_installed(desk, cmake, build_dir):
    prefix = os.path.join(desk.scratch, "a prefix")
    result = subprocess.run([cmake, "--install", build_dir, "--prefix", prefix], capture_output=True, text=True)
    check(result.returncode == 0, "cmake --install failed:\n" + result.stdout + result.stderr)

    launcher = os.path.join(prefix, "bin", "dorim")
    check(os.access(launcher, os.X_OK), "no executable launcher at bin/dorim")
    check(os.access(os.path.join(prefix, "libexec", "dorim", "dorim"), os.X_OK), "no program at libexec/dorim/dorim")
    data = os.path.join(prefix, "share", "dorim", "data")
    for name in ("TableB004.ase", "HandA005.ase", "BoardA000.ase", "PieceB000.ase", "PieceA002.ase",
                 "R01.jpg", "B13.jpg", "J01.jpg", "J02.jpg"):
        check(os.path.isfile(os.path.join(data, name)), "the data folder lacks %s" % name)
    with open(os.path.join(prefix, "share", "applications", "dorim.desktop")) as f:
        entry = dict(line.strip().split("=", 1) for line in f if "=" in line)
    for key, value in (("Type", "Application"), ("Name", "Dorim"), ("Exec", "dorim"), ("Icon", "dorim"),
                       ("Categories", "Game;BoardGame;")):
        check(entry.get(key) == value, "dorim.desktop: %s is %r, not %r" % (key, entry.get(key), value))
    icon = os.path.join(prefix, "share", "icons", "hicolor", "128x128", "apps", "dorim.png")
    check(os.path.isfile(icon) and png_size(icon) == (128, 128), "no 128x128 icon at %s" % icon)

    # Moved as a whole and started through a link from elsewhere, the launcher still finds the game.
    moved = os.path.join(desk.scratch, "moved prefix")
    os.rename(prefix, moved)
    links = desk.make_dir("links")
    link = os.path.join(links, "dorim")
    os.symlink(os.path.join(moved, "bin", "dorim"), link)
    game = start_game(desk, link, data, cwd=links)
    check(game.title() == "Dorim", "window title is %r" % game.title())
    wait_dealt(game)
    missing = missing_file_lines(game)
    check(not missing, "the installed game names data files on stderr:\n" + "\n".join(missing))
    desk.x.send_close(game.window)
    check(game.wait_exit(10) == 0, "closing the installed game ended it with status %d" % game.process.returncode)
    check_settings(game, CLIENT_SIZE)


# ---------------------------------------------------------------------------------------------
# Display settings, the stored window size, the data folder, the command line, the lean build
# ---------------------------------------------------------------------------------------------

SCREEN_SIZE = (1024, 768)
PAGE_TITLE_RECT = (300, 150, 200, 20)
PAGE_ROW_RECTS = [(300, 180 + 20 * i, 260, 20) for i in range(4)]
SETTINGS_KEY = "[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim]"


def page_row(game):
    """The display page's selected row (drawn in green) when its title shows, else None."""
    shot = game.shot()
    if shot.count(PAGE_TITLE_RECT, is_orange) < 20:
        return None
    counts = [shot.count(rect, is_green) for rect in PAGE_ROW_RECTS]
    best = max(range(4), key=lambda i: counts[i])
    return best if counts[best] > 30 else None


def wait_size(game, size, timeout=10):
    def reached():
        game.update_geometry()
        return game.size == size
    wait_until(reached, timeout, "a client area of %dx%d (now %dx%d)" % (size + game.size))


def apply_screen(game, key, size):
    """F2, Left or Right on the Screen line, Enter: the window takes `size` and the game in
    progress goes on: no loading notice, no new deal."""
    game.key("F2")
    wait_until(lambda: page_row(game) == 0, 5, "the display page with Screen selected")
    game.key(key)
    game.key("Return")
    wait_size(game, size)
    game.focus()
    check(page_row(game) is None, "the display page stays after Enter")
    until = time.monotonic() + 1.5
    while time.monotonic() < until:
        check(not loading_shown(game), "a change of the screen dealt a new game")
        time.sleep(0.05)


def write_settings(home, values):
    folder = os.path.join(home, ".config", "Dorim")
    os.makedirs(folder, exist_ok=True)
    lines = ["REGEDIT4", "", SETTINGS_KEY] + ['"%s"=dword:%08x' % (k, v & 0xFFFFFFFF) for k, v in values.items()]
    with open(os.path.join(folder, "registry.reg"), "w") as f:
        f.write("\n".join(lines) + "\n")


def start_fullscreen(desk, binary, data_dir, home):
    """A start on settings that keep fullscreen: the window covers the screen."""
    game = desk.start(binary, os.path.abspath(data_dir), home=home)
    game.find_window()
    wait_size(game, SCREEN_SIZE)
    game.focus()
    return game


def scenario_display(desk, binary, data_dir):
    game = start_at_opening_put_down(desk, binary, data_dir)  # the game is under way
    # Esc leaves the page as it came and opens no menu.
    game.key("F2")
    wait_until(lambda: page_row(game) == 0, 5, "the display page")
    game.key("Down")
    wait_until(lambda: page_row(game) == 2, 5, "Vertical sync selected (the mode line is passed over in a window)")
    game.key("Escape")
    wait_until(lambda: page_row(game) is None, 5, "the page gone after Esc")
    check(not menu_shown(game), "Esc on the display page opened the menu")
    game.update_geometry()
    check(game.size == CLIENT_SIZE, "Esc changed the window to %dx%d" % game.size)

    apply_screen(game, "Right", SCREEN_SIZE)
    game.save_shot("display-fullscreen")
    check(game.origin == (0, 0), "the fullscreen window stands at %d,%d" % game.origin)
    apply_screen(game, "Left", CLIENT_SIZE)
    wait_human_dealt(game)  # the same 15 pieces in the same slots
    apply_screen(game, "Right", SCREEN_SIZE)
    check(exit_from_menu(game) == 0, "Exit in fullscreen ended the game with status %d" % game.process.returncode)
    values = game.settings()["values"]
    check(values.get("Fullscreen") == 1, "the settings do not keep fullscreen: %s" % values)

    # The next start opens fullscreen, as it was left; back to a window, and that is kept too.
    again = start_fullscreen(desk, binary, data_dir, game.home)
    wait_still(again)  # the game left in progress resumes, without a deal
    apply_screen(again, "Left", CLIENT_SIZE)
    wait_human_dealt(again)
    check(exit_from_menu(again) == 0, "Exit ended the game with status %d" % again.process.returncode)
    values = again.settings()["values"]
    check(values.get("Fullscreen") == 0, "the settings do not keep the window: %s" % values)
    check_settings(again, CLIENT_SIZE)


def scenario_stored_size(desk, binary, data_dir):
    cases = [
        ("a size that fits", {"Width": 640, "Height": 480}, (640, 480)),
        ("nothing usable: 0 x 0", {"Width": 0, "Height": 0}, CLIENT_SIZE),
        ("nothing usable: negative", {"Width": -640, "Height": 480}, CLIENT_SIZE),
        ("nothing usable: absurd", {"Width": 0x7FFFFFFF, "Height": 0x7FFFFFFF}, CLIENT_SIZE),
        ("wider than the screen: clamped", {"Width": 5000, "Height": 600}, (1024, 600)),
    ]
    for name, values, size in cases:
        home = desk.make_dir("home-%d" % len(desk.games))
        write_settings(home, values)
        game = desk.start(binary, os.path.abspath(data_dir), home=home)
        game.find_window()
        check(game.size == size, "%s: client area %dx%d, not %dx%d" % ((name,) + game.size + size))
        desk.x.send_close(game.window)
        check(game.wait_exit(10) == 0, "%s: closing ended the game with status %d" % (name, game.process.returncode))
        print("%s: %dx%d" % ((name,) + size))


def scenario_anywhere(desk, binary, source_dir):
    """The built game started from the project root and from /, with no data there."""
    for cwd in (source_dir, "/"):
        game = start_game(desk, binary, cwd, cwd=cwd)
        wait_dealt(game)
        missing = missing_file_lines(game)
        check(not missing, "started in %s, stderr names data files:\n%s" % (cwd, "\n".join(missing)))
        check(boards_shown(game) == [0, 1, 2], "started in %s, boards shown: %s" % (cwd, boards_shown(game)))
        check(exit_from_menu(game) == 0, "started in %s, Exit ended the game with status %d" % (cwd, game.process.returncode))

    # A program with no data folder anywhere says so in one line and ends.
    lonely = desk.make_dir("lonely")
    shutil.copy(binary, os.path.join(lonely, "dorim"))
    game = desk.start(os.path.join(lonely, "dorim"), lonely, cwd=desk.make_dir("empty"))
    status = game.wait_exit(10)
    game.out.thread.join(2)
    game.err.thread.join(2)
    lines = game.err.texts()
    check(status == 1, "without any data the game ended with status %d" % status)
    check(len(lines) == 1 and "no data files" in lines[0] and lonely in lines[0],
          "without any data stderr is not one line naming where it looked:\n" + "\n".join(lines))
    print("stderr: " + lines[0])


def scenario_command_line(desk, binary, data_dir):
    # No display at all: an option that opened a window would fail.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    cases = [
        (["--help"], 0, r"Usage: dorim \[OPTION\]\n(.*\n)*  -h, --help .*\n(.*\n)*", ""),
        (["-h"], 0, r"Usage: dorim .*\n(.*\n)*", ""),
        (["--version"], 0, r"dorim \d+\.\d+\.\d+\n", ""),
        (["-v"], 0, r"dorim \d+\.\d+\.\d+\n", ""),
        (["--fullscreen"], 2, "", r"dorim: unknown option '--fullscreen'\nUsage: dorim .*\n(.*\n)*"),
        (["--help", "extra"], 2, "", r"dorim: unknown option 'extra'\nUsage: dorim .*\n(.*\n)*"),
    ]
    for args, status, out, err in cases:
        result = subprocess.run([os.path.abspath(binary), *args], cwd=data_dir, env=env, capture_output=True,
                                text=True, timeout=10, stdin=subprocess.DEVNULL)
        check(result.returncode == status, "%s: status %d, not %d" % (args, result.returncode, status))
        check(re.fullmatch(out, result.stdout) is not None, "%s: stdout %r" % (args, result.stdout))
        check(re.fullmatch(err, result.stderr) is not None, "%s: stderr %r" % (args, result.stderr))


def scenario_lean_run(desk, source_dir, jobs):
    """`make run` on a fresh clone: the game and its data only, a few lines of output, then the game."""
    clone = os.path.join(desk.scratch, "clone")
    result = subprocess.run(["git", "clone", "-q", source_dir, clone], capture_output=True, text=True)
    check(result.returncode == 0, "git clone failed:\n" + result.stderr)
    make = shutil.which("make")
    started = time.monotonic()
    game = desk.start(make, clone, cwd=clone, args=["run", "JOBS=%s" % jobs])
    game.find_window(timeout=900)
    wait_until(lambda: loading_shown(game), 30, "the first frame (the loading notice)")
    first_frame = time.monotonic() - started
    game.focus()
    wait_dealt(game)
    check(exit_from_menu(game) == 0, "make run ended with status %d" % game.process.returncode)
    game.out.thread.join(2)
    lines = [t for t in game.out.texts() if t.startswith("==")]
    check(2 <= len(lines) <= 8, "make run printed %d step lines:\n%s" % (len(lines), "\n".join(game.out.texts())))
    built = os.listdir(os.path.join(clone, "build"))
    check("tests" not in built and "bench" not in built, "make run built tests or benchmarks: %s" % sorted(built))
    print("make run on a fresh clone with %s jobs: first frame after %.1f s" % (jobs, first_frame))
    print("\n".join(game.out.texts()[:10]))


def scenario_debian_installed(desk, program):
    """The installed package's game, started from / and from an empty folder, ended through its menu."""
    check(os.access(program, os.X_OK), "no installed program at %s" % program)
    for cwd in ("/", desk.make_dir("somewhere")):
        game = start_game(desk, program, cwd, cwd=cwd)
        wait_dealt(game)
        missing = missing_file_lines(game)
        check(not missing, "started in %s, stderr names data files:\n%s" % (cwd, "\n".join(missing)))
        check(boards_shown(game) == [0, 1, 2], "started in %s, boards shown: %s" % (cwd, boards_shown(game)))
        check(exit_from_menu(game) == 0, "started in %s, Exit ended the game with status %d" % (cwd, game.process.returncode))
# The human's rack from the start view, with the hand parked at the upper right.
RACK_RECT = (30, 300, 740, 140)
STATISTICS_KEY = "[HKEY_CURRENT_USER\\Software\\DirectX AppWizard Apps\\Dorim\\Statistics]"


def rack_shot(game):
    hand_to_slot(game, 19, 1)
    wait_still(game, quiet=0.8)
    return game.shot()


def taken_ids(game, start=0):
    """Every id the game printed as taken ("Hand N", "User P: N") after line index start."""
    ids = []
    for text in game.out.texts()[start:]:
        m = re.fullmatch(r"Hand (\d+)|User \d+: (\d+)", text)
        if m:
            ids.append(int(m.group(1) or m.group(2)))
    return ids


def scenario_resume(desk, binary, data_dir):
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    opening_put_down(game, 3)
    human_round(game, 3)
    time.sleep(0.5)  # the computers' last pause: the human is due to take again
    before = rack_shot(game)
    game.save_shot("resume-before-kill")
    taken_before = taken_ids(game)
    os.kill(game.process.pid, signal.SIGKILL)
    game.process.wait(10)
    save = os.path.join(game.config_home, "Dorim", "saved-game.txt")
    check(os.path.isfile(save), "no saved game beside the settings after two rounds")

    again = start_game(desk, binary, data_dir, home=game.home)
    deadline = time.monotonic() + 2.0
    while time.monotonic() < deadline:
        check(not loading_shown(again), "the resumed game shows the loading notice")
        time.sleep(0.1)
    after = rack_shot(again)
    again.save_shot("resume-after-restart")
    change = before.difference(after, RACK_RECT)
    check(change < 0.005, "the human's rack changed by %.2f%% across the restart" % (100 * change))
    human_round(again, 3)
    taken_after = taken_ids(again)
    check(len(taken_after) == 3, "after the restart the takes printed were %s" % taken_after)
    repeated = sorted(set(taken_before) & set(taken_after))
    check(not repeated, "pieces printed before the kill were printed again after it: %s" % repeated)
    check(exit_from_menu(again) == 0, "Exit did not end the resumed game cleanly")
    check(os.path.isfile(save), "Exit threw the game in progress away")


def piece(colour, value, copy=0):
    return 26 * colour + 13 * copy + value


def two_player_save(step, order, remaining, human, computer, rows0, rows1):
    """The text of a saved two-player game at the human's step, the stock taken from entry 0 on."""

    def ids(values, length=None):
        values = list(values) + [-1] * ((length or len(values)) - len(values))
        return " ".join(str(i) for i in values)

    lines = ["Dorim saved game 1", "players: 2", "turn: 0", "step: " + step, "hand: -1", "pace: 0",
             "deal-start: 0", "next-take: 0", "remaining: %d" % remaining, "stock: " + ids(order),
             "board 0: " + ids(human, 40), "board 1: " + ids(computer, 40),
             "rows 0: " + ids(rows0), "rows 1: " + ids(rows1), "end"]
    return "\n".join(lines) + "\n"


def start_saved_game(desk, binary, data_dir, text):
    """The game started in a home of its own whose settings folder holds the saved game text;
    returns the game and that folder."""
    home = desk.make_dir("home")
    folder = os.path.join(home, ".config", "Dorim")
    os.makedirs(folder)
    with open(os.path.join(folder, "saved-game.txt"), "w") as f:
        f.write(text)
    return start_game(desk, binary, data_dir, home=home), folder


def near_stock_out_save():
    """A two-player game with two pieces left in the stock and the human due to take: the human
    takes one, the computer the last, and the stock is out."""
    human = [piece(c, v) for c in (0, 1) for v in (0, 2, 4, 6, 8, 10)] + [piece(2, 1), piece(3, 3)]
    computer = ([piece(2, v) for v in (3, 5, 7, 9, 11)] + [piece(3, v) for v in (5, 7, 9, 11)] +
                [piece(0, 1, 1), piece(0, 5, 1), piece(1, 3, 1), piece(1, 9, 1), piece(2, 12, 1)])
    stock = [piece(3, 12), piece(3, 12, 1)]
    rest = [i for i in range(106) if i not in human + computer + stock]
    order = stock + [-1] * 104

    return two_player_save("take", order, 2, human, computer, rest[:38], rest[38:]), stock[0]


def scenario_stock_out(desk, binary, data_dir):
    text, first = near_stock_out_save()
    game, folder = start_saved_game(desk, binary, data_dir, text)
    time.sleep(1.0)
    check(not loading_shown(game), "the saved game was dealt afresh: %s" % game.err.texts())
    i, m = press_until(game, "t", r"Hand (-?\d+)", 0)
    check(int(m.group(1)) == first, "the take gave piece %s, the saved stock's next is %d" % (m.group(1), first))
    time.sleep(1.2)
    lift_any(game)

    def counted():
        settings = game.settings()
        return settings and settings["values"].get("NoWinner2") == 1 and settings

    for attempt in range(4):
        game.key("r")
        try:
            wait_until(counted, 2.5, "the stock-out to be counted in the settings file", poll=0.1)
            break
        except Failure:
            if attempt == 3:
                raise
    # Written at the moment the stock ran out, while the game still runs: a kill loses nothing.
    check(game.process.poll() is None, "the game ended at the stock-out")
    os.kill(game.process.pid, signal.SIGKILL)
    game.process.wait(10)
    settings = game.settings()
    check(STATISTICS_KEY in settings["text"], "no Statistics key in the settings file:\n" + settings["text"])
    values = settings["values"]
    wanted = {"Played2": 1, "Won2": 0, "Lost2": 0, "NoWinner2": 1, "Abandoned2": 0, "Streak2": 0, "BestStreak2": 0}
    got = {name: values.get(name) for name in wanted}
    check(got == wanted, "statistics after the stock-out: %s" % got)
    check(not os.path.exists(os.path.join(folder, "saved-game.txt")), "the finished game's save is still there")
    print("statistics: %s" % got)


def scenario_statistics(desk, binary, data_dir):
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    # Up twice from New Game: past Exit onto Statistics; Enter opens the page in place of the menu.
    game.key("Escape")
    wait_until(lambda: selected_menu_item(game) == 0, 5, "the menu with New Game selected")
    game.key("Up")
    wait_until(lambda: selected_menu_item(game) == EXIT_ITEM, 5, "Exit selected")
    game.key("Up")
    wait_until(lambda: selected_menu_item(game) == STATISTICS_ITEM, 5, "Statistics selected")
    game.key("Return")
    wait_until(lambda: statistics_shown(game), 5, "the statistics page")
    check(selected_menu_item(game) is None, "the menu is drawn over the statistics page")
    game.save_shot("statistics")

    # Delete asks; Esc keeps the page; Delete and Enter clear the record in the settings file at once.
    game.key("Delete")
    wait_until(lambda: clear_question_shown(game), 5, "the question to clear the statistics")
    game.save_shot("statistics-clear")
    game.key("Escape")
    wait_until(lambda: not clear_question_shown(game), 5, "the question to go")
    check(statistics_shown(game), "Esc on the question left the page too")
    game.key("Delete")
    wait_until(lambda: clear_question_shown(game), 5, "the question to clear, again")
    game.key("Return")

    def cleared():
        settings = game.settings()
        return settings and settings["values"].get("Played3") == 0 and settings

    settings = wait_until(cleared, 5, "the cleared statistics in the settings file")
    check(STATISTICS_KEY in settings["text"], "no Statistics key in the settings file:\n" + settings["text"])
    check(not clear_question_shown(game), "the question stays after Enter")

    # Esc leaves the page for the game, opening no menu.
    game.key("Escape")
    wait_until(lambda: not statistics_shown(game), 5, "the statistics page to close")
    time.sleep(STEP)
    check(selected_menu_item(game) is None, "Esc on the statistics page opened the menu")


def scenario_abandon(desk, binary, data_dir):
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    wait_human_dealt(game)
    before = rack_shot(game)

    # F5 in a game in progress asks; Esc keeps the game with the same pieces and opens no menu.
    game.key("F5")
    wait_until(lambda: abandon_question_shown(game), 5, "the question to abandon the game")
    game.save_shot("abandon-question")
    check(not loading_shown(game), "F5 dealt anew before the answer")
    game.key("Escape")
    wait_until(lambda: not abandon_question_shown(game), 5, "the question to go after Esc")
    time.sleep(STEP)
    check(selected_menu_item(game) is None, "Esc on the question opened the menu")
    check(not loading_shown(game), "Esc on the question dealt anew")
    kept = rack_shot(game)
    change = before.difference(kept, RACK_RECT)
    check(change < 0.005, "the rack changed by %.2f%% after Esc on the question" % (100 * change))

    # F5 and Enter: the game counts as abandoned and a new deal starts.
    game.key("F5")
    wait_until(lambda: abandon_question_shown(game), 5, "the question to abandon the game, again")
    game.key("Return")
    wait_dealt(game)
    settings = game.settings()
    check(settings is not None, "no settings file after the abandon")
    got = {name: settings["values"].get(name) for name in ("Played3", "Abandoned3", "Won3", "Lost3")}
    check(got == {"Played3": 1, "Abandoned3": 1, "Won3": 0, "Lost3": 0}, "statistics after the abandon: %s" % got)
    wait_human_dealt(game)
    dealt = rack_shot(game)
    change = before.difference(dealt, RACK_RECT)
    check(change > 0.01, "the new deal left the rack as it was (%.2f%% changed)" % (100 * change))


# The status line's left part at the bottom of an 800 x 580 client area.
STATUS_LEFT_RECT = (10, 552, 560, 24)


def put_down_save_for_hint():
    """A two-player game at the human's put-down: runs R1-R3, R9-R13, B4-B6, the 7s of amber, blue
    and black, and a stray amber 12, laid out in a row with no gaps, so the board does not win yet."""
    human = ([piece(0, v) for v in (0, 1, 2)] + [piece(c, 6) for c in (1, 2, 3)] +
             [piece(0, v) for v in range(8, 13)] + [piece(3, v) for v in (3, 4, 5)] + [piece(1, 11)])
    rows = [piece(2, 0), piece(2, 1)]
    rest = [i for i in range(106) if i not in human + rows]
    computer, stock = rest[:14], rest[14:]
    order = stock + [-1] * (106 - len(stock))

    return two_player_save("put-down", order, len(stock), human, computer, rows[:1], rows[1:])


def scenario_hint(desk, binary, data_dir):
    """H says how to win on the status line and raises the piece to put down; W lays the board out
    and hands that piece over; R then wins, a win that used a hint."""
    game, _ = start_saved_game(desk, binary, data_dir, put_down_save_for_hint())
    time.sleep(1.0)
    check(not loading_shown(game), "the saved game was dealt afresh: %s" % game.err.texts())
    before = rack_shot(game)
    game.key("h")
    time.sleep(STEP)
    hinted = rack_shot(game)
    status_change = hinted.difference(before, STATUS_LEFT_RECT)
    rack_change = hinted.difference(before, RACK_RECT)
    check(status_change > 0.02, "H left the status line as it was (%.3f changed)" % status_change)
    check(rack_change > 0.002, "H marked no piece on the board (%.4f of the rack changed)" % rack_change)
    game.save_shot("hint")
    game.key("w")
    time.sleep(STEP)
    arranged = rack_shot(game)
    layout_change = arranged.difference(hinted, RACK_RECT)
    check(layout_change > 0.01, "W left the board as it was (%.4f changed)" % layout_change)
    check(arranged.difference(hinted, STATUS_LEFT_RECT) > 0.02,
          "W left the hint on the status line, not what R puts down")
    game.save_shot("arranged")
    # W handed over the amber 12 and laid the 14 out to win: R alone wins.
    game.key("r")

    def won():
        settings = game.settings()
        return settings and settings["values"].get("Won2") == 1 and settings

    wait_until(won, 8, "the win to be counted in the settings file", poll=0.1)
    values = game.settings()["values"]
    check(values.get("WonNoHints2") == 0, "a win after a hint counted as one without: %s" % values)
    print("rack changed %.4f after H and %.4f after W; status %.3f" % (rack_change, layout_change, status_change))
# The status line: a dark panel across the bottom 30 rows, light text on it, the stock's count at
# the right. Rectangles in client coordinates.
STATUS_PANEL_RECT = (0, 551, 800, 29)
STATUS_TEXT_RECT = (0, 551, 640, 29)
STATUS_STOCK_RECT = (640, 551, 160, 29)


def is_light(r, g, b):
    return r > 200 and g > 200 and b > 200


def is_dark(r, g, b):
    return max(r, g, b) < 60


def status_line(shot):
    """What the bottom panel shows: its dark share, the light pixels of the left text and of the
    stock's count, and the right end of the left text (-1 when it has none)."""
    x0, y0, w, h = STATUS_PANEL_RECT
    dark = shot.count(STATUS_PANEL_RECT, is_dark, 2) / ((w // 2) * ((h + 1) // 2))
    right = -1
    for x in range(STATUS_TEXT_RECT[2] - 1, -1, -1):
        if any(is_light(*shot.pixel(x, y)) for y in range(y0, y0 + h)):
            right = x
            break
    return {"dark": dark, "left": shot.count(STATUS_TEXT_RECT, is_light), "stock": shot.count(STATUS_STOCK_RECT, is_light),
            "right": right}


def check_status_shown(shot, what, path):
    status = status_line(shot)
    check(status["dark"] > 0.7 and status["left"] > 150 and status["stock"] > 40,
          "%s: no status line on a dark panel: %s (see %s)" % (what, status, path))
    return status


def scenario_status_line(desk, binary, data_dir):
    """The status line is on screen while the human is due to take, changes with the take, and goes
    with "Status < Off >"."""
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    opening_put_down(game, 3)
    hand_to_slot(game, 19, 1)
    wait_until(lambda: status_line(game.shot())["right"] != -1, 5, "the status text")
    time.sleep(0.6)  # the last computer's pause: the human is due to take
    path = game.save_shot("status-take")
    due = game.shot()
    status = check_status_shown(due, "the human's take", path)
    print("status while the human is due: %s" % status)
    start = game.line_count()
    press_until(game, "t", r"Hand (-?\d+)", start)
    wait_until(lambda: game.shot().difference(due, STATUS_TEXT_RECT, step=1) > 0.005, 3,
               "the status text to change after the take")
    check_status_shown(game.shot(), "after the take", game.save_shot("status-after-take"))

    set_status_off(game)
    off = status_line(game.shot())
    path = game.save_shot("status-off")
    check(off["dark"] < 0.1 and off["left"] < 20 and off["stock"] < 20,
          "with Status Off the bottom panel still shows: %s (see %s)" % (off, path))
    check(game.settings()["values"].get("Status") == 0, "Status Off was not stored")


def scenario_status_stock_out(desk, binary, data_dir):
    """After the stock runs out the status line says so: the long end text, the stock at 0."""
    text, _ = near_stock_out_save()
    game, _ = start_saved_game(desk, binary, data_dir, text)
    # The start-up notice's light page also has text at the right: wait for the dark status panel.
    wait_until(lambda: status_line(game.shot())["dark"] > 0.7, 10, "the status line's panel")
    time.sleep(STEP)
    before = game.shot()
    due = check_status_shown(before, "the human's take from the save", game.save_shot("stock-out-due"))
    press_until(game, "t", r"Hand (-?\d+)", 0)
    time.sleep(1.2)
    lift_any(game)
    put_down = status_line(game.shot())

    def ended():
        shot = game.shot()
        status = status_line(shot)
        return status["right"] > max(due["right"], put_down["right"]) + 40 and status

    for attempt in range(4):
        game.key("r")
        try:
            end = wait_until(ended, 2.5, "the end text on the status line", poll=0.1)
            break
        except Failure:
            if attempt == 3:
                raise
    path = game.save_shot("stock-out-end")
    check_status_shown(game.shot(), "the stock-out", path)
    check(game.shot().difference(before, STATUS_STOCK_RECT, step=1) > 0.01, "the stock's count did not change (see %s)" % path)
    # The computer's take emptied the stock: it keeps nothing and prints nothing, and nobody moves.
    time.sleep(1.0)
    check(status_line(game.shot()) == end, "the end text did not stay (see %s)" % path)
    check(not user_lines_after(game, 0), "a computer printed a take from the last piece: %s" % game.out.texts())
    print("status: due %s, put-down %s, end %s" % (due, put_down, end))


def scenario_new_deal_key(desk, binary, data_dir):
    """F5 in the middle of a game deals anew: the loading notice again, a new rack, new ids."""
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    opening_put_down(game, 3)
    before = rack_shot(game)
    mark = game.line_count()
    game.key("F5")
    wait_until(lambda: abandon_question_shown(game), 5, "the question to abandon the game")
    game.key("Return")
    wait_dealt(game)
    ids, _ = opening_put_down(game, 3)
    i, m = press_until(game, "t", r"Hand (-?\d+)", game.line_count())
    check(len(taken_ids(game, mark)) >= 3, "after F5 the takes printed were %s" % taken_ids(game, mark))
    after = rack_shot(game)
    change = before.difference(after, RACK_RECT)
    check(change > 0.02, "the rack changed by %.2f%% after F5 (see %s)" % (100 * change, game.save_shot("after-f5")))
    print("after F5: computers took %s, the human %s; rack changed %.1f%%" % (ids, m.group(1), 100 * change))


def scenario_players_remembered(desk, binary, data_dir):
    """Two players chosen for a New Game stay two after Exit and a new start: only "User 1" lines."""
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    game.key("Escape")
    wait_until(lambda: selected_menu_item(game) == 0, 5, "the menu")
    game.key("Down")
    game.key("Left")
    game.key("Up")
    game.key("Return")
    wait_until(lambda: abandon_question_shown(game), 5, "the question to abandon the game")
    game.key("Return")
    wait_dealt(game)
    check(exit_from_menu(game) == 0, "Exit did not end the game cleanly")
    check(game.settings()["values"].get("Players") == 2, "the settings hold %s" % game.settings()["values"])
    # A new start with no game to resume deals afresh, for the remembered count.
    save = os.path.join(game.config_home, "Dorim", "saved-game.txt")
    if os.path.exists(save):
        os.remove(save)
    again = start_game(desk, binary, data_dir, home=game.home)
    wait_dealt(again)
    check(boards_shown(again) == [0, 1], "after the restart the boards shown are %s" % boards_shown(again))
    _, end = opening_put_down(again, 2)
    human_round(again, 2)
    users = sorted(set(re.match(r"User (\d+)", t).group(1) for t in user_lines_after(again, 0)))
    check(users == ["1"], "after the restart the computers that took were %s" % users)


# ---------------------------------------------------------------------------------------------
# Nothing lost: one game per settings folder, counted once, the display kept when applied
# ---------------------------------------------------------------------------------------------

ALREADY_RUNNING = "Dorim is already running."


def folder_state(folder):
    """Every file of the settings folder with its bytes."""
    state = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            state[name] = f.read()
    return state


def windows_gone(desk):
    """No window titled Dorim is left: a killed game's window goes with its connection, a moment later."""
    wait_until(lambda: not desk.xdotool("search", "--name", "^Dorim$", check_status=False).split(), 10,
               "the killed game's window to go")


def refused_start(desk, binary, data_dir, home, taken):
    """A second copy on the folder of a running game: its own window says so, closing it ends the
    copy with status 2 and one stderr line; returns the screenshot of its window."""
    game = desk.start(binary, os.path.abspath(data_dir), home=home)

    def own_window():
        if game.process.poll() is not None:
            raise Failure("the second copy ended (status %s) before showing its window; stderr: %s"
                          % (game.process.returncode, game.err.texts()))
        ids = [int(i) for i in desk.xdotool("search", "--name", "^Dorim$", check_status=False).split()]
        mine = [i for i in ids if i not in taken]
        return mine[0] if mine else None

    game.window = wait_until(own_window, 20, "the second copy's window")
    game.update_geometry()
    time.sleep(0.5)
    shot = game.shot()
    text = shot.count((game.size[0] // 4, game.size[1] // 2 - 20, game.size[0] // 2, 40), lambda r, g, b: max(r, g, b) < 90)
    check(text > 100, "the second copy's window shows no text (%d dark pixels)" % text)
    desk.x.send_close(game.window)
    status = game.wait_exit(10)
    game.err.thread.join(2)
    check(status == 2, "the second copy ended with status %d, not 2" % status)
    check(game.err.texts() == [ALREADY_RUNNING], "the second copy's stderr: %s" % game.err.texts())
    return shot


def set_status_off(game):
    """Status < Off >: Esc, down to the item (New Game, Players, Help, Pace, Sound, Status), Left."""
    game.key("Escape")
    wait_until(lambda: selected_menu_item(game) == 0, 5, "the menu")
    for _ in range(5):
        game.key("Down")
    wait_until(lambda: selected_menu_item(game) == 5, 5, "the Status item selected")
    game.key("Left")
    game.key("Escape")
    wait_until(lambda: selected_menu_item(game) is None, 5, "the menu to close")


def abandon(game, count):
    """F5 and Enter on the question: the game counts as abandoned (count in all so far)."""
    game.key("F5")
    wait_until(lambda: abandon_question_shown(game), 5, "the question to abandon the game")
    game.key("Return")

    def counted():
        settings = game.settings()
        return settings and settings["values"].get("Abandoned3") == count

    wait_until(counted, 8, "Abandoned3 to reach %d in the settings file" % count, poll=0.1)


def scenario_two_instances(desk, binary, data_dir):
    """A second start on the settings of a running game says so, touches nothing and ends with
    status 2, so nothing either copy does is lost: two abandons count two, the game left in
    progress is kept, a setting changed is kept. A killed game locks no one out."""
    first = start_game(desk, binary, data_dir)
    wait_dealt(first)
    folder = os.path.join(first.config_home, "Dorim")
    before = folder_state(folder)
    shot = refused_start(desk, binary, data_dir, first.home, [first.window])
    shot.save_png(os.path.join(desk.artifacts, "already-running.png"))
    check(folder_state(folder) == before, "the second copy changed the settings folder")

    first.focus()
    set_status_off(first)
    abandon(first, 1)
    wait_dealt(first)
    refused_start(desk, binary, data_dir, first.home, [first.window])
    first.focus()
    wait_until(lambda: os.path.exists(os.path.join(folder, "saved-game.txt")), 10, "the new game's save")
    check(exit_from_menu(first) == 0, "Exit did not end the first copy cleanly")

    second = start_game(desk, binary, data_dir, home=first.home)
    time.sleep(1.0)
    check(not loading_shown(second), "the game left in progress was not resumed")
    abandon(second, 2)
    wait_dealt(second)
    wait_until(lambda: os.path.exists(os.path.join(folder, "saved-game.txt")), 10, "the second game's save")
    check(exit_from_menu(second) == 0, "Exit did not end the second copy cleanly")
    values = second.settings()["values"]
    got = {name: values.get(name) for name in ("Played3", "Abandoned3", "Status")}
    check(got == {"Played3": 2, "Abandoned3": 2, "Status": 0}, "after two copies one after the other: %s" % got)
    check(os.path.exists(os.path.join(folder, "saved-game.txt")), "the game left in progress was lost")

    killed = start_game(desk, binary, data_dir, home=first.home)
    killed.kill()
    windows_gone(desk)
    after = start_game(desk, binary, data_dir, home=first.home)
    check(after.process.poll() is None and after.title() == "Dorim", "a killed game locked the next start out")
    check(ALREADY_RUNNING not in after.err.texts(), "the start after a kill was refused")
    check(exit_from_menu(after) == 0, "Exit did not end the start after the kill cleanly")
    print("settings after two copies: %s" % got)


class FolderWatch:
    """Calls on_write(name) from a thread at once whenever a file of the folder is written or
    renamed into it (inotify, through ctypes), so a test can act within the same moment."""

    IN_CLOSE_WRITE, IN_MOVED_TO = 0x8, 0x80

    def __init__(self, folder, on_write):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(0)
        check(self.fd >= 0, "inotify_init1 failed")
        check(self.libc.inotify_add_watch(self.fd, folder.encode(), self.IN_CLOSE_WRITE | self.IN_MOVED_TO) >= 0,
              "inotify_add_watch failed")
        self.on_write = on_write
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def _run(self):
        while True:
            try:
                data = os.read(self.fd, 4096)
            except OSError:
                return
            offset = 0
            while offset + 16 <= len(data):
                _, _, _, length = struct.unpack_from("iIII", data, offset)
                name = data[offset + 16:offset + 16 + length].rstrip(b"\0").decode()
                offset += 16 + length
                self.on_write(name)

    def close(self):
        os.close(self.fd)


def scenario_kill_after_count(desk, binary, data_dir):
    """A game killed the moment its end is in the settings file is never counted twice: the next
    start does not resume the game that was counted, whether or not its save was still there."""
    text, _ = near_stock_out_save()
    left = 0
    for attempt in range(3):
        game, folder = start_saved_game(desk, binary, data_dir, text)
        settings_file = os.path.join(folder, "registry.reg")

        def on_write(name):
            if name != "registry.reg" or game.process.poll() is not None:
                return
            try:
                with open(settings_file) as f:
                    if '"NoWinner2"=dword:00000001' in f.read():
                        game.process.send_signal(signal.SIGKILL)
            except OSError:
                pass

        watch = FolderWatch(folder, on_write)
        press_until(game, "t", r"Hand (-?\d+)", 0)
        time.sleep(1.2)
        lift_any(game)
        for _ in range(6):
            if game.process.poll() is not None:
                break
            game.key("r")
            time.sleep(1.0)
        game.process.wait(10)
        watch.close()
        windows_gone(desk)
        check(game.process.returncode == -signal.SIGKILL, "the game was not killed at its count")
        save_left = os.path.exists(os.path.join(folder, "saved-game.txt"))
        left += 1 if save_left else 0
        again = start_game(desk, binary, data_dir, home=os.path.dirname(os.path.dirname(folder)))
        wait_until(lambda: loading_shown(again), 10, "a new deal: the finished game must not be resumed")
        wait_dealt(again)
        time.sleep(1.0)
        values = again.settings()["values"]
        check(values.get("NoWinner2") == 1 and values.get("Played2") == 1,
              "attempt %d (save %s after the kill): the finished game was counted again: %s"
              % (attempt, "left" if save_left else "gone", values))
        again.kill()
        windows_gone(desk)
        shutil.rmtree(os.path.dirname(os.path.dirname(folder)))
    print("kills at the count: 3, the finished game's save still there after %d, counted twice after 0" % left)


def xauthority(path, display_number, cookie):
    """An Xauthority file with one MIT-MAGIC-COOKIE-1 entry for the local display."""
    def field(data):
        return struct.pack(">H", len(data)) + data
    host = os.uname().nodename.encode()
    with open(path, "wb") as f:
        f.write(struct.pack(">H", 256) + field(host) + field(str(display_number).encode()) +
                field(b"MIT-MAGIC-COOKIE-1") + field(cookie))


def scenario_display_refused(desk, binary, data_dir):
    """An X server that refuses the game's cookie, or wants one the game lacks: one line on stderr
    that names the display and the server's refusal, and status 1."""
    good = os.path.join(desk.scratch, "good.auth")
    bad = os.path.join(desk.scratch, "bad.auth")
    read_end, write_end = os.pipe()
    xauthority(good, 0, os.urandom(16))
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-auth", good, "-screen", "0", SCREEN_SPEC,
                               "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            check(chunk, "the Xvfb with a cookie did not start")
            number += chunk
        os.close(read_end)
        number = number.decode().strip()

        def listening():
            probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                probe.connect("/tmp/.X11-unix/X" + number)
                return True
            except OSError:
                return False
            finally:
                probe.close()

        wait_until(listening, 10, "the Xvfb with a cookie to listen")
        xauthority(bad, int(number), os.urandom(16))
        for name, auth in (("a wrong cookie", bad), ("no cookie", os.path.join(desk.scratch, "none"))):
            env = dict(os.environ, DISPLAY=":" + number, XAUTHORITY=auth, HOME=desk.make_dir("home-" + name[:4]))
            env.pop("WAYLAND_DISPLAY", None)
            env.pop("SDL_VIDEODRIVER", None)
            result = subprocess.run([os.path.abspath(binary)], cwd=data_dir, env=env, capture_output=True, text=True,
                                    timeout=20, stdin=subprocess.DEVNULL)
            lines = result.stderr.splitlines()
            check(result.returncode == 1, "%s: status %d, not 1" % (name, result.returncode))
            check(len(lines) == 1 and ('display ":%s" refused the connection: ' % number) in lines[0],
                  "%s: stderr is not one line naming the display and the refusal:\n%s" % (name, result.stderr))
            print("%s: %s" % (name, lines[0]))
    finally:
        server.terminate()
        server.wait(5)


def scenario_display_kept(desk, binary, data_dir):
    """The display is stored as soon as it is applied: a kill right after F2's change or after
    Alt+Enter keeps it. A hang-up ends the game as a terminate does, storing the window's size."""
    game = start_game(desk, binary, data_dir)
    wait_dealt(game)
    wait_human_dealt(game)
    wait_still(game)
    apply_screen(game, "Right", SCREEN_SIZE)
    game.kill()
    windows_gone(desk)
    values = game.settings()["values"]
    check(values.get("Fullscreen") == 1, "a kill after F2 lost the fullscreen choice: %s" % values)

    again = start_fullscreen(desk, binary, data_dir, game.home)
    again.key("alt+Return")
    wait_size(again, CLIENT_SIZE)
    time.sleep(0.5)
    again.kill()
    windows_gone(desk)
    values = again.settings()["values"]
    check(values.get("Fullscreen") == 0, "a kill after Alt+Enter lost the window: %s" % values)

    third = start_game(desk, binary, data_dir, home=game.home)
    desk.xdotool("windowsize", str(third.window), "640", "480")
    wait_size(third, (640, 480))
    time.sleep(0.5)
    third.process.send_signal(signal.SIGHUP)
    status = third.wait_exit(10)
    check(status == 0, "a hang-up ended the game with status %d, not through its close" % status)
    check_settings(third, (640, 480))


SCENARIOS = {
    "startup": scenario_startup,
    "turns": scenario_turns,
    "put_down_rows": scenario_put_down_rows,
    "menu": scenario_menu,
    "close": scenario_close,
    "display_lost": scenario_display_lost,
    "camera": scenario_camera,
    "bad_data": scenario_bad_data,
    "odd_files": scenario_odd_files,
    "installed": scenario_installed,
    "display": scenario_display,
    "stored_size": scenario_stored_size,
    "anywhere": scenario_anywhere,
    "command_line": scenario_command_line,
    "lean_run": scenario_lean_run,
    "debian_installed": scenario_debian_installed,
    "resume": scenario_resume,
    "stock_out": scenario_stock_out,
    "statistics": scenario_statistics,
    "abandon": scenario_abandon,
    "hint": scenario_hint,
    "status_line": scenario_status_line,
    "status_stock_out": scenario_status_stock_out,
    "new_deal_key": scenario_new_deal_key,
    "players_remembered": scenario_players_remembered,
    "two_instances": scenario_two_instances,
    "display_kept": scenario_display_kept,
    "kill_after_count": scenario_kill_after_count,
    "display_refused": scenario_display_refused,
    "stray_mesh": scenario_stray_mesh,
}


# The news of a computer's put-down: one line of light yellow text on the panel just above the
# status line, in an 800 x 580 client area.
NEWS_RECT = (10, 527, 420, 20)


def is_news_yellow(r, g, b):
    return r > 200 and g > 180 and b < 120


def play_keyboard_game(game, games_before):
    """One four-player game to its end with the keys alone; returns its rounds, the human's turns
    that came after the computers' and how many of them showed their last put-down on the news line."""
    wait_dealt(game)
    wait_still(game)
    start = game.line_count()
    game.key("space")
    i, _ = press_until(game, "r", r"User 1: -?\d+", start, timeout=10)

    def ended():
        values = (game.settings() or {"values": {}})["values"]
        return values.get("Played4", 0) > games_before

    rounds = turns = news_seen = 0
    deadline = time.monotonic() + 110
    while not ended():
        check(time.monotonic() < deadline, "the keyboard game did not end in time (%d rounds)" % rounds)
        try:
            i, _ = game.wait_line(r"User 3: -?\d+", i + 1, timeout=8)
            time.sleep(1.0)  # the last computer's put-down and its pause: the human's turn
            turns += 1
            if game.shot().count(NEWS_RECT, is_news_yellow) > 30:
                news_seen += 1
            i, _ = press_until(game, "t", r"Hand (-?\d+)", i + 1, timeout=8)
        except Failure:
            if ended():
                break
            raise
        time.sleep(0.4)  # the quick pace's pause after a take
        game.key("w")
        time.sleep(STEP)
        try:
            i, _ = press_until(game, "r", r"User 1: -?\d+", i + 1, timeout=5)
        except Failure:
            if ended():
                break
            raise
        rounds += 1
    return rounds, turns, news_seen


def scenario_keyboard_game(desk, binary, data_dir):
    """Whole four-player games with the keys alone: Space lifts the piece under the hand for the
    opening put-down, then T, W and R every turn until the game ends, and F5 for the next while
    fewer than three rounds were played; the mouse is never touched. After each round the
    computers' last put-down stands on the news line."""
    home = desk.make_dir("home")
    write_settings(home, {"Players": 4, "Pace": 2})
    game = start_game(desk, binary, data_dir, home=home)
    games = rounds = turns = news_seen = 0
    while rounds < 3:
        check(games < 4, "four games ended within %d rounds" % rounds)
        game_rounds, game_turns, game_news = play_keyboard_game(game, games)
        games += 1
        rounds += game_rounds
        turns += game_turns
        news_seen += game_news
        path = game.save_shot("keyboard-game-end-%d" % games)
        if rounds < 3:
            game.key("F5")  # the game is over: a new one without a question
    values = game.settings()["values"]
    check(news_seen >= max(1, turns // 2), "the computers' put-downs were news at %d of %d turns" % (news_seen, turns))
    print("%d keyboard game(s), %d rounds (won %s, lost %s), news at %d of %d turns; see %s"
          % (games, rounds, values.get("Won4", 0), values.get("Lost4", 0), news_seen, turns, path))


def saved_board(folder):
    """The human's 40 slots as the last saved game holds them."""
    with open(os.path.join(folder, "saved-game.txt")) as f:
        for line in f:
            if line.startswith("board 0:"):
                return [int(t) for t in line.split(":")[1].split()]
    raise Failure("no board 0 in the saved game")


def scenario_swap(desk, binary, data_dir):
    """With a piece in the hand, Space and the right button on a full slot swap the two pieces."""
    game, folder = start_saved_game(desk, binary, data_dir, put_down_save_for_hint())
    time.sleep(1.0)
    before = saved_board(folder)
    # The hand starts over slot 9: Space lifts it, Right and Space swap it with slot 10's piece,
    # Left and Space put the piece from slot 10 into the emptied slot 9.
    for key in ("space", "Right", "space", "Left", "space"):
        game.key(key)
        time.sleep(STEP)
    wait_until(lambda: saved_board(folder)[9:11] == [before[10], before[9]], 5,
               "slots 9 and 10 to be swapped by the keys (%s)" % before[9:11])
    # The right button: lift slot 0, then a right click on the full slot 1.
    hand_to_slot(game, 0, 0)
    game.click(1)
    time.sleep(STEP)
    hand_to_slot(game, 1, 0)
    game.click(3)
    time.sleep(STEP)
    hand_to_slot(game, 0, 0)
    game.click(3)
    wait_until(lambda: saved_board(folder)[0:2] == [before[1], before[0]], 5,
               "slots 0 and 1 to be swapped by the right button (%s)" % before[0:2])
    game.save_shot("swapped")


def is_panel_dark(r, g, b):
    return r < 45 and g < 45 and b < 70


def panel_extent(shot, row, column):
    """The last dark pixel of the page's panel rightwards along row and downwards along column."""
    right = column
    while right + 1 < shot.width and is_panel_dark(*shot.pixel(right + 1, row)):
        right += 1
    bottom = row
    while bottom + 1 < shot.height and is_panel_dark(*shot.pixel(column, bottom + 1)):
        bottom += 1
    return right, bottom


def scenario_text_sizes(desk, binary, data_dir):
    """The help page at the normal and the largest text size, in an 800 x 580 and a 1920 x 1080
    window: twice as large where it fits, as it is where it does not, its panel inside the window."""
    for size in ((800, 580), (1920, 1080)):
        for level in (0, 2):
            scale = 2 if level == 2 and size == (1920, 1080) else 1
            home = desk.make_dir("home-%dx%d-%d" % (size + (level,)))
            write_settings(home, {"Width": size[0], "Height": size[1], "TextSize": level})
            game = desk.start(binary, os.path.abspath(data_dir), home=home)
            game.find_window()
            check(game.size == size, "client area %dx%d, not %dx%d" % (game.size + size))
            game.focus()
            time.sleep(1.5)
            game.key("Escape")
            time.sleep(STEP)
            game.key("Down")
            game.key("Down")
            game.key("Return")
            title = (100 * scale, 40 * scale, 120 * scale, 20 * scale)
            last_line = (30 * scale, 510 * scale, 500 * scale, 20 * scale)
            wait_until(lambda: game.shot().count(title, is_orange) > 20 * scale, 5, "the help page's title")
            shot = game.shot()
            path = game.save_shot("help-%dx%d-%d" % (size + (level,)))
            check(shot.count(last_line, is_orange, 2) > 40 * scale, "the help page's last line is not where it "
                  "belongs at scale %d (see %s)" % (scale, path))
            # Along the gap under the title and down the panel's left margin, where no text stands.
            right, bottom = panel_extent(shot, 62 * scale, 20 * scale)
            check(abs(right - 785 * scale) <= 3 * scale and abs(bottom - 535 * scale) <= 3 * scale,
                  "the panel ends at %d, %d, not %d, %d (see %s)" % (right, bottom, 785 * scale, 535 * scale, path))
            check(right < size[0] and bottom < size[1], "the panel leaves the window (see %s)" % path)
            print("%dx%d, text size %d: help panel to %d, %d" % (size + (level, right, bottom)))
            desk.x.send_close(game.window)
            check(game.wait_exit(10) == 0, "closing ended the game with status %d" % game.process.returncode)


SCENARIOS.update(keyboard_game=scenario_keyboard_game, swap=scenario_swap, text_sizes=scenario_text_sizes)

if __name__ == "__main__":
    sys.exit(run(SCENARIOS, screens={"text_sizes": "1920x1080x24"}))
