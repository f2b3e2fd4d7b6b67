#!/usr/bin/env python3
"""The Windows game under wine beside the Linux game, in the same run on the same Xvfb and Mesa's
llvmpipe (informational: wine is not Windows):

  startup  time from starting the process to the first frame of the table (the loading notice) on
           screen; dorim.exe with its wine prefix made and its wineserver already running, as a
           desktop has its system up
  orbit    frames presented per second, and the game process's CPU, while the camera orbits
  floor    time from starting the process to the first table frame (the felt) on screen, the game
           beside the scene floor (dorim_scene_floor), each on Linux and under wine, alternating
  idle     CPU of the game's process over 30 s at the opening put-down (the human due), and which of
           its threads ran, beside the scene floor standing still over as long, each on Linux and
           under wine (with the wineserver's CPU and threads), alternating
  frame    the scene floor's wall and CPU a frame drawn back to back (--frames 300), on Linux and
           under wine, beside the game's CPU a presented frame while orbiting, on both

    wine_figures.py --dorim BIN --data DIR --exe DORIM.EXE [--scene-floor BIN --scene-floor-exe EXE]
                    [--runs N] [--orbits N] [--idle-seconds S] [--idle-rounds N]
                    [--only startup,orbit,floor,idle,frame] [--json FILE]

--exe is dorim.exe of the game's folder (build-windows/stage/dorim-VERSION-win64/dorim.exe), which
holds its DLLs and data. --scene-floor-exe is the cross-built scene floor
(build-windows/bench/dorim_scene_floor.exe); it runs in the Windows build's data folder
(build-windows/data, which has the layout it draws) with the game's DLLs.
"""

import argparse
import os
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
sys.path.insert(0, here)
import harness  # noqa: E402
from harness import Desk, is_red  # noqa: E402
import figures  # noqa: E402
import scenarios  # noqa: E402
import windows  # noqa: E402


def wine_environment(prefix):
    return {"WINEPREFIX": prefix, "WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


def descendant_running(pid, name):
    """The pid of a process below pid whose command line names `name` (wine's process of the
    program), or None."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except OSError:
                continue
    todo = list(children.get(pid, []))
    while todo:
        child = todo.pop()
        try:
            with open("/proc/%d/cmdline" % child, "rb") as f:
                if name.encode() in f.read():
                    return child
        except OSError:
            pass
        todo += children.get(child, [])
    return None


def remove_wine_saved_game(prefix):
    """A fresh start with a deal each time: the saved game goes (it is in %APPDATA%\\Dorim)."""
    users = os.path.join(prefix, "drive_c", "users")
    for user in os.listdir(users) if os.path.isdir(users) else []:
        path = os.path.join(users, user, "AppData", "Roaming", "Dorim", "saved-game.txt")
        if os.path.exists(path):
            os.remove(path)


def start_linux(desk, binary, data_dir, **kwargs):
    """The Linux game on a WineDesk, as the Linux scenarios start it."""
    game = Desk.start(desk, binary, data_dir, **kwargs)
    game.find_window()
    game.focus()
    return game


def warm_up(desk, start):
    """One start, dealt and closed, before the timed ones: the files are in the cache and the wine
    prefix is made."""
    game = start()
    scenarios.wait_human_dealt(game)
    desk.x.send_close(game.window)
    game.wait_exit(20)


def measure_startup(args, report):
    desk = windows.WineDesk("wine-startup-figure")
    prefix = os.path.join(desk.scratch, "wine-timed")
    try:
        home = desk.make_dir("home")
        env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}
        warm_up(desk, lambda: start_linux(desk, args.dorim, args.data, home=home))
        warm_up(desk, lambda: windows.start_game(desk, args.exe, args.exe_data, prefix=prefix))
        wine_env = dict(env, **wine_environment(prefix))
        # The wineserver stays up between the timed starts (the first start's one ends first).
        subprocess.run(["wineserver", "-w"], env=dict(os.environ, **wine_env), timeout=60)
        server = subprocess.Popen(["wineserver", "-f", "-p"], env=dict(os.environ, **wine_env))
        # wine places the window anew after its first start: the loading notice is looked for in
        # the whole band where either window has it.
        band = (0, 0, int(harness.SCREEN.split("x")[0]), 200)

        def seen(image):
            return image.count((0, 0, band[2], band[3]), is_red) > 40  # the loading notice over the table

        runs = {"linux": [], "wine": []}
        try:
            for _ in range(args.runs):
                for name, command, cwd, environment in (
                        ("linux", [args.dorim], args.data, env),
                        ("wine", ["wine", args.exe], args.exe_data, wine_env)):
                    figures.remove_saved_game(home)
                    remove_wine_saved_game(prefix)
                    seconds, process = figures.time_to_first_frame(desk, command, cwd, environment, band, seen,
                                                                   timeout=60)
                    runs[name].append(seconds)
                    figures.close(desk, process, "^Dorim$")
                    time.sleep(0.5)
        finally:
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, **wine_env), timeout=30)
            server.wait(30)
        report["startup"] = {"runs": args.runs, "linux_first_frame_s": runs["linux"],
                             "wine_first_frame_s": runs["wine"], "linux_median_s": figures.median(runs["linux"]),
                             "wine_median_s": figures.median(runs["wine"]),
                             "ratio": figures.median(runs["wine"]) / figures.median(runs["linux"])}
    finally:
        desk.close(keep=False)


def felt_anywhere(image):
    """The table's felt over a good part of the screen, wherever the window stands (wine places
    it anew): one pixel in 16 x 16 looked at."""
    return image.count((0, 0, image.width, image.height), figures.is_felt, step=16) > 200


def measure_floor(args, report):
    """The game's first table frame beside the scene floor's, on Linux and under wine, the four
    programs one after the other in each run; ratios run by run, then their median."""
    harness.check(args.scene_floor and args.scene_floor_exe, "the floor figure needs --scene-floor and --scene-floor-exe")
    desk = windows.WineDesk("wine-floor-figure")
    prefix = os.path.join(desk.scratch, "wine-timed")
    try:
        home = desk.make_dir("home")
        env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}
        warm_up(desk, lambda: windows.start_game(desk, args.exe, args.exe_data, prefix=prefix))
        wine_env = dict(env, **wine_environment(prefix))
        # The scene floor finds the game's DLLs on wine's PATH.
        floor_env = dict(wine_env, WINEPATH=os.path.dirname(args.exe))
        subprocess.run(["wineserver", "-w"], env=dict(os.environ, **wine_env), timeout=60)
        server = subprocess.Popen(["wineserver", "-f", "-p"], env=dict(os.environ, **wine_env))
        screen = (0, 0) + tuple(int(n) for n in harness.SCREEN.split("x")[:2])
        programs = (("linux", [args.dorim], args.data, env, "^Dorim$"),
                    ("linux_floor", [args.scene_floor], args.data, env, "^Dorim scene floor$"),
                    ("wine", ["wine", args.exe], args.exe_data, wine_env, "^Dorim$"),
                    ("wine_floor", ["wine", args.scene_floor_exe], args.floor_data, floor_env, "^Dorim scene floor$"))
        runs = {name: [] for name, *_ in programs}
        try:
            for _ in range(args.runs):
                for name, command, cwd, environment, title in programs:
                    figures.remove_saved_game(home)
                    remove_wine_saved_game(prefix)
                    seconds, process = figures.time_to_first_frame(desk, command, cwd, environment, screen,
                                                                   felt_anywhere, timeout=60)
                    runs[name].append(seconds)
                    figures.close(desk, process, title)
                    time.sleep(0.5)
        finally:
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, **wine_env), timeout=30)
            server.wait(30)
        ratio = lambda game, floor: figures.median([g / f for g, f in zip(runs[game], runs[floor])])
        report["floor"] = {"runs": args.runs, "first_table_frame_s": runs,
                           "medians_s": {name: figures.median(times) for name, times in runs.items()},
                           "linux_game_to_scene_floor": ratio("linux", "linux_floor"),
                           "wine_game_to_scene_floor": ratio("wine", "wine_floor")}
    finally:
        desk.close(keep=False)


def wineserver_of(prefix):
    """The pid of the wineserver of the wine prefix `prefix`, or None: it works in the folder named
    by the prefix's device and inode (server-DEV-INODE, in hexadecimal)."""
    folder = "server-%x-%x" % (os.stat(prefix).st_dev, os.stat(prefix).st_ino)
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/%s/comm" % entry) as f:
                if entry.isdigit() and f.read().startswith("wineserver") and \
                        os.path.basename(os.readlink("/proc/%s/cwd" % entry)) == folder:
                    return int(entry)
        except OSError:
            continue
    return None


def wine_processes(desk, launcher, prefix, program):
    """The processes to watch of a Windows program started by launcher (wine-run --keep prefix):
    wine's process of the program, the prefix's wineserver and the desk's X server."""
    pids = {}

    def found():
        pids.update(program=descendant_running(launcher.pid, program), wineserver=wineserver_of(prefix))
        return all(pids.values())

    harness.wait_until(found, 30, "wine's process of %s and its wineserver" % program)
    return dict(pids, xvfb=desk.server.process.pid)


def kill_wineserver(prefix):
    subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix), capture_output=True, timeout=30)


def scene_floor_command(args, prefix):
    """The cross-built scene floor run by wine-run in the prefix, and its environment: the game's
    DLLs on wine's PATH."""
    return [windows.WINE_RUN, "--keep", prefix, args.scene_floor_exe], {"DORIM_WINE_PATH": os.path.dirname(args.exe)}


def idle_of_linux_game(args, seconds):
    desk = Desk("wine-idle-linux")
    try:
        game = scenarios.start_at_opening_put_down(desk, args.dorim, args.data)
        return figures.quiet_figures({"program": game.process.pid, "xvfb": desk.server.process.pid}, seconds)[1]
    finally:
        desk.close(keep=False)


def idle_of_linux_floor(args, seconds):
    desk = Desk("wine-idle-linux-floor")
    try:
        return figures.scene_floor_still(desk, [args.scene_floor], args.data, {},
                                         lambda process: {"program": process.pid, "xvfb": desk.server.process.pid},
                                         seconds)[1]
    finally:
        desk.close(keep=False)


def idle_of_wine_game(args, seconds):
    desk = windows.WineDesk("wine-idle-game")
    try:
        # wine shows the window later than the deal's loading notice goes: the human's 15 pieces on
        # the board and the picture still say the computers' dealing turns are over.
        game = windows.start_game(desk, args.exe, args.exe_data)
        scenarios.wait_human_dealt(game)
        scenarios.wait_still(game)
        return figures.quiet_figures(wine_processes(desk, game.process, game.prefix, "dorim.exe"), seconds)[1]
    finally:
        desk.close(keep=False)


def idle_of_wine_floor(args, seconds):
    desk = windows.WineDesk("wine-idle-floor")
    prefix = os.path.join(desk.scratch, "wine-floor")
    try:
        command, env = scene_floor_command(args, prefix)
        return figures.scene_floor_still(
            desk, command, args.floor_data, env,
            lambda process: wine_processes(desk, process, prefix, "dorim_scene_floor.exe"), seconds)[1]
    finally:
        kill_wineserver(prefix)
        desk.close(keep=False)


def measure_idle(args, report):
    """CPU of each program and the threads that ran, over the idle seconds: the Linux game and
    dorim.exe at the opening put-down (the human due), and the scene floors standing still, each
    on a fresh Xvfb, the four one after the other in each round. Under wine the wineserver of the
    program's prefix is watched too."""
    harness.check(args.scene_floor and args.scene_floor_exe, "the idle figure needs --scene-floor and --scene-floor-exe")
    programs = (("linux", idle_of_linux_game), ("linux_floor", idle_of_linux_floor),
                ("wine", idle_of_wine_game), ("wine_floor", idle_of_wine_floor))
    rounds = {name: [] for name, _ in programs}
    for _ in range(args.idle_rounds):
        for name, measure in programs:
            rounds[name].append(measure(args, args.idle_seconds))
    report["idle"] = {"seconds": args.idle_seconds, "rounds": rounds}


def orbit_cpu_per_frame(orbit):
    """CPU milliseconds a presented frame while orbiting, of the game's process and of the others."""
    per_frame = lambda percent: 10 * percent / orbit["fps_median"]
    return dict({"game": per_frame(orbit["game_cpu_percent"])},
                **{name: per_frame(percent) for name, percent in orbit.get("others_cpu_percent", {}).items()})


def measure_frame(args, report):
    """The scene floor drawing 300 frames back to back (drawn, glFinish, presented), on Linux and
    under wine, of the first table frame and the dealt table: wall and process CPU a frame as it
    prints them. Beside them, the games' CPU a presented frame while orbiting (the orbit figure's
    CPU over its median frame rate; under wine with the wineserver's beside it). Alternated over
    args.orbits rounds."""
    harness.check(args.scene_floor and args.scene_floor_exe, "the frame figure needs --scene-floor and --scene-floor-exe")
    floors = {name: {picture: [] for picture, _, _ in figures.FRAME_PICTURES} for name in ("linux", "wine")}
    orbits = {"linux": [], "wine": []}
    for _ in range(args.orbits):
        desk = windows.WineDesk("wine-frame-figure")
        prefix = os.path.join(desk.scratch, "wine-floor")
        try:
            command, env = scene_floor_command(args, prefix)
            env = dict(os.environ, DISPLAY=desk.server.display, **env)
            for picture, _, layout in figures.FRAME_PICTURES:
                # The Windows data folder has the first frame's layout only: the other is read from
                # the Linux build's, through wine's drive of the whole file system.
                floors["linux"][picture].append(figures.scene_floor_frames([args.scene_floor], env, args.data, layout))
                floors["wine"][picture].append(
                    figures.scene_floor_frames(command, env, args.floor_data, os.path.join(args.data, layout)))
        finally:
            kill_wineserver(prefix)
            desk.close(keep=False)
        for name in ("linux", "wine"):
            orbit = orbit_once(args, name)
            orbits[name].append(dict(orbit, cpu_ms_per_frame=orbit_cpu_per_frame(orbit)))
    report["frame"] = {"scene_floor_frames": floors, "orbit": orbits}


def orbit_once(args, name):
    """The orbit figures of the Linux game or of dorim.exe under wine (then with its wineserver's
    CPU beside), each started on a fresh desk."""
    desk = windows.WineDesk("wine-orbit-figure")
    try:
        hud = desk.make_dir("hud")
        if name == "linux":
            game = start_linux(desk, args.dorim, args.data, extra_env=figures.hud_environment(hud))
            pid, others = game.process.pid, {}
        else:
            game = windows.start_game(desk, args.exe, args.exe_data, extra_env=figures.hud_environment(hud))
            pid, others = descendant_running(game.process.pid, "dorim.exe"), {"wineserver": wineserver_of(game.prefix)}
        scenarios.wait_human_dealt(game)
        return figures.orbit_figures(desk, game, hud, pid, others)
    finally:
        desk.close(keep=False)


def measure_orbit(args, report):
    for _ in range(args.orbits):
        for name in ("linux", "wine"):
            report.setdefault("orbit", {}).setdefault(name, []).append(orbit_once(args, name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dorim", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--scene-floor", default="", help="dorim_scene_floor of the Linux build")
    parser.add_argument("--scene-floor-exe", default="", help="dorim_scene_floor.exe of the Windows build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--orbits", type=int, default=2)
    parser.add_argument("--idle-seconds", type=float, default=30.0)
    parser.add_argument("--idle-rounds", type=int, default=2)
    parser.add_argument("--only", default="startup,orbit")
    parser.add_argument("--json", default="")
    args = parser.parse_args()
    args.dorim, args.data, args.exe = (os.path.abspath(p) for p in (args.dorim, args.data, args.exe))
    args.scene_floor, args.scene_floor_exe = (os.path.abspath(p) if p else "" for p in (args.scene_floor, args.scene_floor_exe))
    args.exe_data = os.path.join(os.path.dirname(args.exe), "data")
    # The Windows build's data folder, which has the layout the cross-built scene floor draws.
    args.floor_data = os.path.join(os.path.dirname(os.path.dirname(args.scene_floor_exe)), "data")
    return figures.run_measures({"startup": measure_startup, "orbit": measure_orbit, "floor": measure_floor,
                                 "idle": measure_idle, "frame": measure_frame}, args)

if __name__ == "__main__":
    sys.exit(main())
