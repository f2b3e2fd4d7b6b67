"""The Windows game under wine, driven as the Linux scenarios drive the Linux game: dorim.exe of the
game's folder (what the zip holds), and the installer. Each run of wine has a prefix of its own in
the scenario's scratch folder (scripts/wine-run --keep), made from the template that is made once.

    windows.py SCENARIO GAME_FOLDER [INSTALLER]   (the installer scenario needs INSTALLER)
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenarios  # noqa: E402
from harness import Desk, Failure, Game, check, run, wait_until  # noqa: E402

WINE_RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "wine-run")
GAME_KEY = r"HKCU\Software\DirectX AppWizard Apps\Dorim"
STATUS_TAKE = "Your turn: press T to take a piece"


class WineGame(Game):
    """dorim.exe under wine in the prefix `prefix`, which stays until the scenario ends."""

    def __init__(self, desk, exe, data_dir, prefix, **kwargs):
        self.prefix = prefix
        super().__init__(desk, WINE_RUN, data_dir, args=("--keep", prefix, os.path.abspath(exe)), **kwargs)

    def wine(self, *args):
        env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", DISPLAY=self.desk.server.display)
        return subprocess.run(["wine", *args], env=env, capture_output=True, text=True, timeout=60)

    def registry(self, key=GAME_KEY):
        """`wine reg query KEY /s`: {key: {name: (type, value)}}."""
        result = self.wine("reg", "query", key, "/s")
        check(result.returncode == 0, "reg query %s failed: %s" % (key, result.stdout + result.stderr))
        keys = {}
        current = None
        for line in result.stdout.splitlines():
            if line.startswith("HKEY_"):
                current = keys.setdefault(line.strip(), {})
            elif current is not None and line.strip():
                parts = line.split(None, 2)
                if len(parts) >= 2:
                    current[parts[0]] = (parts[1], parts[2].strip() if len(parts) > 2 else "")
        return keys

    def kill(self):
        super().kill()
        env = dict(os.environ, WINEPREFIX=self.prefix)
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True, timeout=30)


class WineDesk(Desk):
    def start(self, binary, data_dir, **kwargs):
        prefix = kwargs.pop("prefix", None) or os.path.join(self.scratch, "wine-%d" % len(self.games))
        game = WineGame(self, binary, data_dir, prefix, **kwargs)
        self.games.append(game)
        return game


def start_game(desk, exe, data_dir, **kwargs):
    """As the Linux scenarios start the game, and then until the game's exclusive mouse holds the
    pointer: only then does a move of the mouse reach the hand."""
    game = desk.start(exe, os.path.abspath(data_dir), **kwargs)
    game.find_window(timeout=40)
    # The keyboard's focus goes to the window at once. Under wine without a window manager that
    # focus change makes the game give the mouse up and take it again: it happens here, while the
    # window settles, and not in the middle of the scenario's first moves, which would be lost.
    game.focus()

    # The window's outer size is fixed (808x614); its client area is what the system's frame leaves
    # of it: 800x587 under wine without a theme, 800x580 on Linux.
    # wine maps the window, then moves and sizes it: the geometry counts once it has held for 1 s.
    seen = []

    def settled():
        game.update_geometry()
        seen.append((time.monotonic(), game.origin, game.size))
        width, height = game.size
        held = [t for t, origin, size in seen if (origin, size) != (game.origin, game.size)]
        since = max(held) if held else seen[0][0]
        return width == scenarios.CLIENT_SIZE[0] and 570 <= height <= 600 and time.monotonic() - since >= 1.0

    wait_until(settled, 15, "a client area of 800 x 570..600 (it is %dx%d)" % game.size, poll=0.2)
    # wine sees the pointer's motion only while the pointer is over its window: the pointer starts
    # in the middle of the client area, where the exclusive mouse keeps it.
    game.desk.xdotool("mousemove", str(game.origin[0] + game.size[0] // 2), str(game.origin[1] + game.size[1] // 2))
    wait_pointer_held(game)
    return game


def pointer_location(desk):
    values = dict(item.split(":", 1) for item in desk.xdotool("getmouselocation").split() if ":" in item)
    return int(values["x"]), int(values["y"])


def wait_pointer_held(game, quiet=1.0, timeout=20):
    """Until the pointer has stayed held for `quiet` seconds. SDL's relative mode on Windows reads
    the mouse's raw input and confines the cursor to one pixel in the middle of the window; wine
    grabs the X pointer there in turn, so a probe that pushes the pointer aside leaves it where it
    was. Pushed and pulled back by the same amount, the probe's raw motion moves the hand by nothing."""
    state = {"since": None}

    def held():
        before = pointer_location(game.desk)
        game.desk.xdotool("mousemove_relative", "--", "40", "0")
        moved = pointer_location(game.desk) != before
        game.desk.xdotool("mousemove_relative", "--", "-40", "0")
        if moved:
            state["since"] = None
            return False
        state["since"] = state["since"] or time.monotonic()
        return time.monotonic() - state["since"] >= quiet

    wait_until(held, timeout, "the game's exclusive mouse to hold the pointer", poll=0.1)


def read_status_line(game, name):
    """The status line's text as tesseract reads it from a screenshot of the panel."""
    path = game.save_shot(name)
    crop = path.replace(".png", "-status.png")
    x, y, w, h = scenarios.STATUS_TEXT_RECT
    # The status line stands at the bottom of the client area, which is taller under wine than the
    # Linux layout the rectangle is given for (the news line stands right above it).
    y += game.size[1] - scenarios.CLIENT_SIZE[1]
    # Enlarged and inverted (dark text on light) for the reader.
    subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-resize", "300%",
                    "-negate", crop], check=True)
    result = subprocess.run(["tesseract", crop, "-", "--psm", "7"], capture_output=True, text=True, timeout=60)
    return " ".join(result.stdout.split())


def sound_capture(desk):
    """A home folder whose ALSA configuration makes the default device a WAV file, and the file's
    path: wine's audio driver plays to it what the game plays through SDL's Windows audio."""
    home = desk.make_dir("home-sound")
    capture = os.path.join(desk.scratch, "sound.wav")
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write('pcm.!default { type file slave.pcm "null" file "%s" format "wav" }\n' % capture)
    return home, capture


def peak_level(path):
    """The loudest sample of a PCM WAV file as a fraction of full scale (0 for silence), and the
    number of samples. wine's mixer writes 16- or 32-bit samples, whatever the game plays."""
    with wave.open(path, "rb") as sound:
        width = sound.getsampwidth()
        frames = sound.readframes(sound.getnframes())
    check(width in (2, 4), "%s has %d-byte samples" % (path, width))
    count = len(frames) // width
    samples = struct.unpack("<%d%s" % (count, "h" if width == 2 else "i"), frames[:count * width])
    return max((abs(s) for s in samples), default=0) / float(1 << (8 * width - 1)), count


def scenario_play(desk, folder, installer=None):
    """The window, the deal, a round (T, a piece lifted, R), the status line read from the screen,
    Exit with status 0, the settings in the registry and the game's sounds in the sound device."""
    data = desk.copy_data(os.path.join(folder, "data"))
    home, capture = sound_capture(desk)
    # SDL picks its Windows audio driver itself (an empty name tries each in turn).
    game = start_game(desk, os.path.join(folder, "dorim.exe"), data, home=home,
                      extra_env={"SDL_AUDIODRIVER": ""})
    check(game.title() == "Dorim", "window title is %r" % game.title())
    # wine takes longer to show the window than the deal takes: the deal has ended when the human's
    # 15 pieces stand on the board (the loading notice may never be seen).
    scenarios.opening_put_down(game, 3)
    game.save_shot("windows-dealt")
    scenarios.hand_to_slot(game, 19, 1)
    text = wait_until(lambda: STATUS_TAKE in read_status_line(game, "windows-status") and STATUS_TAKE, 10,
                      "the status line to read %r" % STATUS_TAKE, poll=0.5)
    print("status line: %s" % text)
    scenarios.human_round(game, 3)
    status = scenarios.exit_from_menu(game)
    check(status == 0, "leaving through the menu ended the game with status %d" % status)
    keys = game.registry()
    values = keys.get(GAME_KEY.replace("HKCU", "HKEY_CURRENT_USER"), {})
    for name in ("Width", "Height"):
        check(values.get(name, ("", ""))[0] == "REG_DWORD", "%s is not a REG_DWORD: %s" % (name, values))
    stored = (int(values["Width"][1], 16), int(values["Height"][1], 16))
    check(stored == game.size, "stored size %dx%d, the client area %dx%d" % (stored + game.size))
    statistics = [k for k in keys if k.endswith("\\Statistics")]
    check(statistics, "no Statistics subkey: %s" % sorted(keys))
    print("registry: %s" % {k: v for k, v in keys.items()})
    check(os.path.exists(capture), "the game's sound never reached the sound device (no %s)" % capture)
    peak, count = peak_level(capture)
    check(peak >= 0.02, "the sound device received %d samples, none louder than %.4f of full scale"
          % (count, peak))
    print("sound: %d samples, peak %.3f of full scale" % (count, peak))


def scenario_odd_files(desk, folder, installer=None):
    """A folder where a texture should be and a named pipe where a mesh should be: the game starts,
    names both, plays and leaves through its menu with status 0."""
    data = desk.copy_data(os.path.join(folder, "data"))
    os.remove(os.path.join(data, "Felt.jpg"))
    os.mkdir(os.path.join(data, "Felt.jpg"))
    os.remove(os.path.join(data, "PieceB000.ase"))
    os.mkfifo(os.path.join(data, "PieceB000.ase"))
    # The game's folder without its own data, so that the damaged working folder is the fullest
    # the game can find: it plays there, naming what it lacks.
    lonely = os.path.join(desk.scratch, "lonely-game")
    shutil.copytree(folder, lonely, ignore=lambda base, names: ["data"] if base == folder else [])
    game = start_game(desk, os.path.join(lonely, "dorim.exe"), data)
    scenarios.wait_human_dealt(game)
    scenarios.check_readers_name(game, data, ("Felt.jpg", "PieceB000.ase"))
    scenarios.play_rounds(game, 3, rounds=1)
    status = scenarios.exit_from_menu(game)
    check(status == 0, "leaving through the menu ended the game with status %d" % status)


def files_under(root):
    found = set()
    for base, dirs, files in os.walk(root):
        for name in files:
            found.add(os.path.relpath(os.path.join(base, name), root))
    return found


def scenario_installer(desk, folder, installer):
    """The installer run silently; the installed game started and ended through its menu; the
    uninstaller removes every file it installed and keeps the settings."""
    prefix = os.path.join(desk.scratch, "wine-installed")
    env = dict(os.environ, DISPLAY=desk.server.display)
    result = subprocess.run([WINE_RUN, "--keep", prefix, os.path.abspath(installer), "/S"], env=env,
                            capture_output=True, text=True, timeout=180)
    subprocess.run(["wineserver", "-w"], env=dict(env, WINEPREFIX=prefix), timeout=120)
    check(result.returncode == 0, "the installer ended with status %d: %s" % (result.returncode, result.stderr))
    users = os.path.join(prefix, "drive_c", "users")
    user = os.listdir(users)[0] if "root" not in os.listdir(users) else "root"
    installed = os.path.join(users, user, "AppData", "Local", "Programs", "Dorim")
    shortcut = os.path.join(users, user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                            "Dorim.lnk")
    expected = files_under(folder)
    found = files_under(installed)
    check(expected | {"uninstall.exe"} == found, "installed files differ from the game's folder: missing %s, extra %s"
          % (sorted(expected - found)[:5], sorted(found - expected - {"uninstall.exe"})[:5]))
    check(os.path.exists(shortcut), "no Start-menu entry at %s" % shortcut)

    game = start_game(desk, os.path.join(installed, "dorim.exe"), os.path.join(installed, "data"), prefix=prefix)
    time.sleep(3.0)  # the deal
    game.save_shot("installed-game")
    status = scenarios.exit_from_menu(game)
    check(status == 0, "the installed game left its menu with status %d" % status)
    check("Dorim" in game.registry(r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorim").get(
        r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorim", {}).get(
        "DisplayName", ("", ""))[1], "Dorim is not listed under the installed programs")

    game.wine("C:\\users\\%s\\AppData\\Local\\Programs\\Dorim\\uninstall.exe" % user, "/CurrentUser", "/S")
    subprocess.run(["wineserver", "-w"], env=dict(env, WINEPREFIX=prefix), timeout=120)
    left = files_under(installed) if os.path.exists(installed) else set()
    check(not left, "the uninstaller left %s" % sorted(left)[:10])
    check(not os.path.exists(installed), "the uninstaller left the folder %s" % installed)
    check(not os.path.exists(shortcut), "the uninstaller left the Start-menu entry")
    keys = game.registry()
    check(keys.get(GAME_KEY.replace("HKCU", "HKEY_CURRENT_USER"), {}).get("Width"),
          "the uninstaller removed the player's settings")


SCENARIOS = {
    "play": scenario_play,
    "odd_files": scenario_odd_files,
    "installer": scenario_installer,
}

if __name__ == "__main__":
    sys.exit(run(SCENARIOS, desk_class=WineDesk))
