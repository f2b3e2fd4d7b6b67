#!/usr/bin/env python3
"""The figures a player feels, measured on this machine under Xvfb and Mesa's llvmpipe:

  start-up  time from starting the process to the first frame of the table on screen, beside the
            floor program's first cleared frame (the same watcher, the same screen)
  resume    the same for a start that resumes a saved game, beside a fresh start
  idle      CPU use of the game over 30 s while it waits for the human's put-down, and which of
            its threads woke in that time; the scene floor's CPU over as long once its picture is up
  frame     the game's first table frame drawn back to back beside the scene floor's frame of the
            same picture (bench_scene_Frame, dorim_scene_floor --frames)
  keys      key press to changed screen: the game's cheapest answer to a key (its status line says
            why T took nothing) beside the scene floor's answer (the dealt table drawn again with a patch
            where the status line stands), an XTest key and the screen polled
  orbit     frames presented per second while the camera orbits (C held, the mouse moving)
  memory    peak resident size (VmHWM) over a whole game played to its end, beside the floor's
  rules     turns per second of a whole game at time scale 0 (bench_game_Rules)

    figures.py --dorim BIN --floor BIN --data DIR [--bench-dir DIR] [--runs N] [--only NAME,...]
"""

import argparse
import glob
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Desk, Failure, check, is_red, wait_until  # noqa: E402
import scenarios  # noqa: E402

CLEAR_COLOUR = (51, 102, 153)  # the floor program's clear colour
AUDIO_DRIVER = "dummy"  # SDL_AUDIODRIVER of the timed starts (--audio-driver)
SCENE_FLOOR_TITLE = "^Dorim scene floor$"


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def cpu_seconds(pid):
    """User + system CPU time of a process with all its threads."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def thread_wakes(pid):
    """Context switches (voluntary and not) of each thread of a process, by thread id and name."""
    wakes = {}
    for task in glob.glob("/proc/%d/task/*" % pid):
        try:
            with open(task + "/comm") as f:
                name = f.read().strip()
            with open(task + "/status") as f:
                count = sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        except OSError:
            continue  # the thread ended
        wakes[os.path.basename(task)] = (name, count)
    return wakes


def woken_threads(before, after):
    """The threads that switched in between, as "name: count", busiest first."""
    woken = [(after[t][1] - before.get(t, (None, 0))[1], after[t][0]) for t in after]
    return ["%s: %d" % (name, n) for n, name in sorted(woken, reverse=True) if n > 0]


def status_kb(pid, name):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(name + ":"):
                return int(line.split()[1])
    return None


def quiet_figures(processes, seconds):
    """Each process of `processes` (name: pid) over `seconds` of wall time left alone: the seconds
    measured, and by name its CPU in percent of a core, its count of threads and the threads that
    woke (woken_threads)."""
    wakes = {name: thread_wakes(pid) for name, pid in processes.items()}
    before = {name: cpu_seconds(pid) for name, pid in processes.items()}
    wall = time.monotonic()
    time.sleep(seconds)
    used = {name: cpu_seconds(pid) - before[name] for name, pid in processes.items()}
    measured = time.monotonic() - wall
    return measured, {name: {"cpu_percent": 100 * used[name] / measured, "threads": status_kb(pid, "Threads"),
                             "woken_threads": woken_threads(wakes[name], thread_wakes(pid))}
                      for name, pid in processes.items()}


# ---------------------------------------------------------------------------------------------

def time_to_first_frame(desk, command, cwd, env, rect, seen, timeout=20):
    """Seconds from starting command to the first poll of the screen rect for which seen(image)
    holds. The screen is polled continuously (a 480 x 20 grab takes well under a millisecond)."""
    full_env = dict(os.environ, DISPLAY=desk.server.display, **env)
    if AUDIO_DRIVER:
        full_env["SDL_AUDIODRIVER"] = AUDIO_DRIVER
    else:
        full_env.pop("SDL_AUDIODRIVER", None)
    started = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, env=full_env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while True:
            if seen(desk.x.grab(*rect)):
                return time.monotonic() - started, process
            if time.monotonic() - started > timeout:
                raise Failure("no first frame of %s within %d s" % (command[0], timeout))
            if process.poll() is not None:
                raise Failure("%s ended before its first frame" % command[0])
    except BaseException:
        process.kill()
        process.wait()
        raise


def close(desk, process, name):
    ids = desk.xdotool("search", "--name", name, check_status=False).split()
    for window in ids:
        desk.x.send_close(int(window))
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def saved_game_path(home):
    return os.path.join(home, ".config", "Dorim", "saved-game.txt")


def remove_saved_game(home):
    if os.path.exists(saved_game_path(home)):
        os.remove(saved_game_path(home))


def start_dealt(desk, args):
    """The game started once in a home of its own, its window found and its deal waited for:
    the home, the environment that points the game at it, and the running game."""
    home = desk.make_dir("home")
    env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}
    game = desk.start(args.dorim, args.data, home=home)
    game.find_window()
    scenarios.wait_dealt(game)
    return home, env, game


def table_rect(origin):
    """Where the felt shows at the lower left of a table frame, above the status line's panel."""
    return (origin[0] + 10, origin[1] + 500, 60, 30)


def is_felt(r, g, b):
    return g > 90 and g > r + 40 and g > b + 40


def felt_seen(image):
    return image.count((0, 0, 60, 30), is_felt) > 1000


def measure_resume(args, report):
    """Time to the first frame of the table, a fresh start (dealt, with the loading notice) beside
    a start that resumes a saved game (no deal): the felt at the lower left is the sign for both."""
    desk = Desk("resume-figure")
    try:
        home, env, game = start_dealt(desk, args)
        origin = game.origin
        wait_until(lambda: os.path.exists(saved_game_path(home)), 20, "the opening put-down to be saved")
        desk.x.send_close(game.window)
        game.wait_exit(10)
        with open(saved_game_path(home)) as f:
            saved = f.read()
        felt_rect = table_rect(origin)

        fresh, resumed = [], []
        for _ in range(args.runs):
            for times, keep in ((fresh, False), (resumed, True)):
                remove_saved_game(home)
                if keep:
                    with open(saved_game_path(home), "w") as f:
                        f.write(saved)
                seconds, process = time_to_first_frame(desk, [args.dorim], args.data, env, felt_rect, felt_seen)
                times.append(seconds)
                close(desk, process, "^Dorim$")
                time.sleep(0.3)
        report["resume"] = {"runs": args.runs, "fresh_first_frame_s": fresh, "resumed_first_frame_s": resumed,
                            "fresh_median_s": median(fresh), "resumed_median_s": median(resumed),
                            "ratio": median(resumed) / median(fresh)}
    finally:
        desk.close(keep=False)


def measure_startup(args, report):
    desk = Desk("startup-figure")
    try:
        # Where the windows are: both programs open theirs at the same place; learn it once.
        home, env, game = start_dealt(desk, args)
        origin = game.origin
        desk.x.send_close(game.window)
        game.wait_exit(10)

        lx, ly, lw, lh = scenarios.LOADING_RECT
        loading_rect = (origin[0] + lx, origin[1] + ly, lw, lh)
        floor_rect = (origin[0] + 380, origin[1] + 280, 40, 20)

        def floor_seen(image):
            r, g, b = image.pixel(20, 10)
            return abs(r - CLEAR_COLOUR[0]) <= 2 and abs(g - CLEAR_COLOUR[1]) <= 2 and abs(b - CLEAR_COLOUR[2]) <= 2

        def game_seen(image):
            # The loading notice is drawn over the table until the deal ends.
            return image.count((0, 0, lw, lh), is_red) > 40

        felt_rect = table_rect(origin)  # the game's and the scene floor's first table frame

        floor_times, scene_times, game_times, dealt_times = [], [], [], []
        for _ in range(args.runs):
            seconds, process = time_to_first_frame(desk, [args.floor], args.data, env, floor_rect, floor_seen)
            floor_times.append(seconds)
            close(desk, process, "^Dorim floor$")
            time.sleep(0.3)

            if args.scene_floor:
                seconds, process = time_to_first_frame(desk, [args.scene_floor], args.data, env, felt_rect, felt_seen)
                scene_times.append(seconds)
                close(desk, process, "^Dorim scene floor$")
                time.sleep(0.3)

            remove_saved_game(home)  # each run is a fresh start with a deal
            started = time.monotonic()
            seconds, process = time_to_first_frame(desk, [args.dorim], args.data, env, felt_rect, felt_seen)
            game_times.append(seconds)
            wait_until(lambda: not game_seen(desk.x.grab(*loading_rect)), 30, "the end of the deal", poll=0.01)
            dealt_times.append(time.monotonic() - started)
            close(desk, process, "^Dorim$")
            time.sleep(0.3)
        report["startup"] = {
            "runs": args.runs,
            "floor_first_frame_s": floor_times, "game_first_frame_s": game_times, "game_deal_ended_s": dealt_times,
            "floor_median_s": median(floor_times), "game_median_s": median(game_times),
            "ratio": median(game_times) / median(floor_times),
            "deal_ended_median_s": median(dealt_times),
        }
        if scene_times:
            # Ratios run by run (each run starts the three programs one after the other), then their median.
            report["startup"].update({
                "scene_floor_first_frame_s": scene_times, "scene_floor_median_s": median(scene_times),
                "game_to_scene_floor": median([g / f for g, f in zip(game_times, scene_times)]),
                "scene_floor_to_clear": median([f / c for f, c in zip(scene_times, floor_times)]),
                "game_to_clear": median([g / c for g, c in zip(game_times, floor_times)]),
            })
    finally:
        desk.close(keep=False)


def measure_idle(args, report):
    desk = Desk("idle-figure")
    try:
        # The computers' dealing turns are over; the human must put down.
        game = scenarios.start_at_opening_put_down(desk, args.dorim, args.data)
        seconds, quiet = quiet_figures({"game": game.process.pid, "xvfb": desk.server.process.pid},
                                       args.idle_seconds)
        report["idle"] = {"seconds": seconds, "game_cpu_percent": quiet["game"]["cpu_percent"],
                          "xvfb_cpu_percent": quiet["xvfb"]["cpu_percent"],
                          "threads": quiet["game"]["threads"], "woken_threads": quiet["game"]["woken_threads"]}
    finally:
        desk.close(keep=False)
    if args.scene_floor:
        measure_scene_floor_idle(args, report)


DEALT_LAYOUT = "scene-floor-dealt.txt"  # the table as the game shows it while the human is due
FRAME_PICTURES = (("first", "FirstTableFrame", "scene-floor.txt"),  # the deal about to start
                  ("dealt", "DealtTableFrame", DEALT_LAYOUT))  # the human due to put down


def frame_round(bench, scene_floor, env, data, filter_name, layout):
    """One game frame and one scene floor frame of the same picture, each drawn back to back."""
    out = subprocess.run([bench, "--benchmark_filter=" + filter_name, "--benchmark_format=json"],
                         capture_output=True, text=True, timeout=300, env=env, cwd=data)
    check(out.returncode == 0, "bench_scene_Frame failed: %s" % out.stderr)
    game = json.JSONDecoder().raw_decode(out.stdout)[0]["benchmarks"][0]
    floor = scene_floor_frames([scene_floor], env, data, layout)
    return {"game_wall_ms": game["real_time"], "game_cpu_ms": game["cpu_time"],
            "game_calls": game["draw_calls"], "floor_wall_ms": floor["wall_ms"],
            "floor_cpu_ms": floor["cpu_ms"], "floor_calls": floor["calls"]}


def scene_floor_frames(command, env, data, layout, frames=300):
    """The scene floor (command starts it) drawing `frames` frames of layout back to back: its
    wall and process CPU milliseconds a frame and its draw calls, as it prints them."""
    out = subprocess.run(command + ["--frames", str(frames), "--layout", layout], capture_output=True, text=True,
                         timeout=120, env=env, cwd=data)
    check(out.returncode == 0, "dorim_scene_floor failed: %s" % out.stderr)
    words = out.stdout.split()
    floor = dict(zip(words[0::2], words[1::2]))
    check("cpu_ms" in floor, "dorim_scene_floor printed no frame cost: %r" % out.stdout)
    return {"wall_ms": float(floor["wall_ms"]), "cpu_ms": float(floor["cpu_ms"]), "calls": int(floor["calls"])}


def measure_frame(args, report):
    """The game's table frames beside the scene floor's frames of the same pictures (the first table
    frame, and the table dealt with the human due), each drawn, waited for and presented back to
    back in a window of the game's client size (wall and process CPU per frame), alternated over
    three rounds."""
    bench = os.path.join(args.bench_dir, "bench_scene_Frame")
    check(args.scene_floor and os.path.exists(bench), "the frame figure needs --scene-floor and bench_scene_Frame")
    desk = Desk("frame-figure")
    try:
        env = dict(os.environ, DISPLAY=desk.server.display, DORIM_DATA_DIR=args.data)
        rounds = {name: [] for name, _, _ in FRAME_PICTURES}
        for _ in range(3):
            for name, filter_name, layout in FRAME_PICTURES:
                rounds[name].append(frame_round(bench, args.scene_floor, env, args.data, filter_name, layout))
        report["frame"] = {
            name: {"rounds": picture_rounds,
                   "wall_ratio": median([r["game_wall_ms"] / r["floor_wall_ms"] for r in picture_rounds]),
                   "cpu_ratio": median([r["game_cpu_ms"] / r["floor_cpu_ms"] for r in picture_rounds])}
            for name, picture_rounds in rounds.items()
        }
    finally:
        desk.close(keep=False)


STATUS_TEXT_RECT = (10, 555, 380, 20)  # the status line's text; the scene floor's key patch
KEY_TRIALS = 10  # counted presses a round, after one that warms up


def key_latencies(desk, rect, key, settle):
    """Milliseconds from each XTest press of key to the first poll that shows the screen rect
    changed; the key is let go once it has, and settle seconds pass before the next press. The first
    press only warms up (what a program does the first time it answers) and is not counted."""
    times = []
    for _ in range(KEY_TRIALS + 1):
        before = desk.x.grab(*rect).raw
        started = time.monotonic()
        desk.x.key_event(key, True)
        while desk.x.grab(*rect).raw == before:
            if time.monotonic() - started > 5:
                raise Failure("the screen did not change within 5 s of pressing %s" % key)
        times.append(1000 * (time.monotonic() - started))
        desk.x.key_event(key, False)
        time.sleep(settle)
    return times[1:]


def measure_keys(args, report):
    """Key press to changed screen, the game beside the scene floor in alternating rounds. The game
    waits for the human's opening put-down, where T answers on the status line ("You hold 15: put
    one down with R"); the answer stands 2.5 s, after which the game sleeps again, so each press
    finds it asleep. The scene floor draws the same table, dealt and waiting for the put-down, again
    with a patch where that line stands."""
    check(args.scene_floor, "the key figure needs --scene-floor")
    desk = Desk("keys-figure")
    try:
        game_ms, floor_ms = [], []
        for _ in range(args.key_rounds):
            remove_saved_game(desk.make_dir("home"))  # the home every game of the desk has: a new deal
            game = scenarios.start_at_opening_put_down(desk, args.dorim, args.data)
            game.focus()
            origin = game.origin
            rect = (origin[0] + STATUS_TEXT_RECT[0], origin[1] + STATUS_TEXT_RECT[1]) + STATUS_TEXT_RECT[2:]
            game_ms += key_latencies(desk, rect, "t", 3.0)
            desk.x.send_close(game.window)
            game.wait_exit(10)

            env = {"HOME": desk.make_dir("floor-home")}
            command = [args.scene_floor, "--layout", DEALT_LAYOUT]
            _, process = time_to_first_frame(desk, command, args.data, env, table_rect(origin), felt_seen)
            desk.xdotool("search", "--sync", "--name", "^Dorim scene floor$", "windowfocus", "--sync")
            time.sleep(0.3)
            floor_ms += key_latencies(desk, rect, "t", 0.3)
            close(desk, process, "^Dorim scene floor$")
        report["keys"] = {"trials": len(game_ms), "game_ms": game_ms, "scene_floor_ms": floor_ms,
                          "game_median_ms": median(game_ms), "scene_floor_median_ms": median(floor_ms),
                          "ratio": median(game_ms) / median(floor_ms)}
    finally:
        desk.close(keep=False)


def measure_scene_floor_idle(args, report):
    """The scene floor's CPU over the idle seconds once its picture is up: the idle figure's floor."""
    desk = Desk("scene-floor-idle")
    try:
        _, quiet = scene_floor_still(desk, [args.scene_floor], args.data, {}, lambda process: {"floor": process.pid},
                                     args.idle_seconds)
        report.setdefault("idle", {})["scene_floor_cpu_percent"] = quiet["floor"]["cpu_percent"]
    finally:
        desk.close(keep=False)


def scene_floor_still(desk, command, cwd, env, processes_of, seconds):
    """The scene floor started by command on desk, its picture up and standing still for `seconds`:
    quiet_figures of processes_of(the process started), which names the processes to watch."""
    process = subprocess.Popen(command, cwd=cwd, env=dict(os.environ, DISPLAY=desk.server.display, **env),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_until(lambda: desk.xdotool("search", "--name", SCENE_FLOOR_TITLE, check_status=False).split(), 60,
                   "the scene floor's window")
        time.sleep(2)  # its picture drawn and shown
        return quiet_figures(processes_of(process), seconds)
    finally:
        close(desk, process, SCENE_FLOOR_TITLE)


def measure_orbit(args, report):
    desk = Desk("orbit-figure")
    try:
        hud = desk.make_dir("hud")
        game = scenarios.start_game(desk, args.dorim, args.data, extra_env=hud_environment(hud))
        scenarios.wait_dealt(game)
        report["orbit"] = orbit_figures(desk, game, hud)
    finally:
        desk.close(keep=False)


def hud_environment(hud):
    """Mesa's HUD recording frames per second into the folder hud, one sample a second, unseen."""
    return {"GALLIUM_HUD": "fps", "GALLIUM_HUD_VISIBLE": "false", "GALLIUM_HUD_PERIOD": "1",
            "GALLIUM_HUD_DUMP_DIR": hud}


def orbit_figures(desk, game, hud, pid=None, others=None):
    """The frame rate and CPU while the camera orbits, on a dealt game started with
    hud_environment(hud). pid: the process whose CPU counts (the game's own by default); others:
    more processes (name: pid) whose CPU over the orbit is given beside it (others_cpu_percent)."""
    pid = pid or game.process.pid
    others = others or {}
    game.key_down("c")
    time.sleep(0.3)
    # One xdotool process moves the mouse 2 counts every 4 ms, in legs of 500 counts to and fro
    # about the start direction: the yaw sweeps 0.33 rad, inside its limits of +-0.35, so every
    # frame sees the camera move.
    chain = []
    for steps, leg in [(125, 2)] + [(250, -2), (250, 2)] * 7:
        for _ in range(steps):
            chain += ["mousemove_relative", "--", str(leg), "0", "sleep", "0.004"]

    def read_samples():
        samples = []
        for path in sorted(glob.glob(os.path.join(hud, "*"))):
            with open(path) as f:
                samples += [float(line.split()[-1]) for line in f if line.strip()]
        return samples

    time.sleep(1.1)
    first = len(read_samples())
    others_before = {name: cpu_seconds(other) for name, other in others.items()}
    cpu_before, wall = cpu_seconds(pid), time.monotonic()
    desk.xdotool(*chain)
    seconds = time.monotonic() - wall
    cpu = cpu_seconds(pid) - cpu_before
    others_cpu = {name: 100 * (cpu_seconds(other) - others_before[name]) / seconds for name, other in others.items()}
    last = len(read_samples())
    game.key_up("c")
    samples = read_samples()
    check(samples, "the GL driver wrote no frame rate samples (GALLIUM_HUD_DUMP_DIR)")
    # One sample a second; keep those that began and ended while the mouse moved.
    inner = samples[first + 1:last] or samples[first:last]
    check(inner, "no frame rate sample fell within the orbit")
    return {"seconds": seconds, "fps_samples": inner, "fps_median": median(inner), "fps_min": min(inner),
            "game_cpu_percent": 100 * cpu / seconds, "client_size": list(game.size),
            **({"others_cpu_percent": others_cpu} if others else {})}


def floor_peak_kb(desk, args):
    """VmHWM of the floor program a second after its first frame: the least an SDL2 + OpenGL
    program with the game's window and context holds."""
    home = desk.make_dir("floor-home")
    env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config")}
    rect = (480, 340, 40, 20)  # inside its window wherever a window manager puts it on the screen

    def floor_seen(image):
        r, g, b = image.pixel(20, 10)
        return abs(r - CLEAR_COLOUR[0]) <= 2 and abs(g - CLEAR_COLOUR[1]) <= 2 and abs(b - CLEAR_COLOUR[2]) <= 2

    _, process = time_to_first_frame(desk, [args.floor], args.data, env, rect, floor_seen)
    time.sleep(1.0)
    peak = status_kb(process.pid, "VmHWM")
    close(desk, process, "^Dorim floor$")
    return peak


def scene_floor_peak_kb(args):
    """VmHWM of the scene floor two seconds after it started: its picture is up by then."""
    desk = Desk("scene-floor-memory")
    try:
        process = subprocess.Popen([args.scene_floor], cwd=args.data, env=dict(os.environ, DISPLAY=desk.server.display),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            time.sleep(2.0)
            return status_kb(process.pid, "VmHWM")
        finally:
            process.kill()
            process.wait()
    finally:
        desk.close(keep=False)


def measure_memory(args, report):
    """A whole game: the human takes with T and puts the taken piece down with R, turn after turn,
    until nobody can take any more or a board wins. Beside it, the floor program's peak."""
    desk = Desk("memory-figure")
    try:
        floor_kb = floor_peak_kb(desk, args)
        game = scenarios.start_game(desk, args.dorim, args.data)
        scenarios.wait_dealt(game)
        pid = game.process.pid
        scenarios.opening_put_down(game, 3)
        first_round_kb = status_kb(pid, "VmHWM")
        rounds = 0
        started = time.monotonic()
        ending = "the human could take no more"
        while True:
            start = game.line_count()
            try:
                i, _ = scenarios.press_until(game, "t", r"Hand (-?\d+)", start, timeout=4)
            except Failure:
                break
            try:
                j, _ = scenarios.press_until(game, "r", r"User \d+: -?\d+", i + 1, timeout=6)
                scenarios.computers_take(game, j, 3)
            except Failure:
                ending = "no computer took after the human's put-down (a win, or the stock ran out)"
                break
            rounds += 1
        taken = [t for t in game.out.texts() if t.startswith(("User ", "Hand "))]
        if scenarios.loading_shown(game):  # the result stands where the loading notice stood
            ending = "a board won"
        elif len(taken) == 106 - (15 + 14 * 2):
            ending = "the stock ran out"
        scene_kb = scene_floor_peak_kb(args) if args.scene_floor else None
        report["memory"] = {"pieces_taken": len(taken),"rounds": rounds, "seconds": time.monotonic() - started, "ending": ending,
                            "vm_hwm_kb": status_kb(pid, "VmHWM"), "vm_rss_kb": status_kb(pid, "VmRSS"),
                            "floor_vm_hwm_kb": floor_kb, "first_round_vm_hwm_kb": first_round_kb,
                            "ratio": status_kb(pid, "VmHWM") / floor_kb, "lines": len(game.out.texts())}
        if scene_kb:
            report["memory"].update({"scene_floor_vm_hwm_kb": scene_kb,
                                     "ratio_to_scene_floor": report["memory"]["vm_hwm_kb"] / scene_kb})
    finally:
        desk.close(keep=False)


def measure_rules(args, report):
    programs = sorted(glob.glob(os.path.join(args.bench_dir, "bench_game_*")))
    check(programs, "no bench_game_* program in %s" % args.bench_dir)
    results = {}
    for program in programs:
        out = subprocess.run([program, "--benchmark_filter=WholeGame", "--benchmark_format=json"],
                             capture_output=True, text=True, timeout=300)
        check(out.returncode == 0, "%s failed: %s" % (program, out.stderr))
        if not out.stdout.strip():
            continue  # a program without a whole game's benchmark matched nothing
        for bench in json.JSONDecoder().raw_decode(out.stdout)[0]["benchmarks"]:
            results[bench["name"]] = {k: bench[k] for k in bench if k in ("real_time", "time_unit", "turns/s")}
    lower_bound = {}
    for program in sorted(glob.glob(os.path.join(args.bench_dir, "bench_gl_*"))):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env["SDL_VIDEODRIVER"] = "offscreen"
        out = subprocess.run([program, "--benchmark_format=json"], capture_output=True, text=True,
                             timeout=300, env=env)
        if out.returncode == 0:
            for bench in json.JSONDecoder().raw_decode(out.stdout)[0]["benchmarks"]:
                lower_bound[bench["name"]] = {k: bench[k] for k in ("real_time", "time_unit")}
    report["rules"] = results
    report["gl_draw"] = lower_bound


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dorim", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--scene-floor", default="",
                        help="dorim_scene_floor: the start-up and frame figures are given beside it too")
    parser.add_argument("--bench-dir", default="")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle-seconds", type=float, default=30.0)
    parser.add_argument("--key-rounds", type=int, default=3,
                        help="rounds of the key figure, each starting the game and the scene floor afresh")
    parser.add_argument("--only", default="startup,resume,idle,frame,keys,orbit,memory,rules")
    parser.add_argument("--json", default="")
    parser.add_argument("--audio-driver", default="dummy",
                        help="SDL_AUDIODRIVER for the start-up runs; empty: SDL's own choice, as a player's desktop has it")
    args = parser.parse_args()
    global AUDIO_DRIVER
    AUDIO_DRIVER = args.audio_driver
    args.dorim, args.floor, args.data = (os.path.abspath(p) for p in (args.dorim, args.floor, args.data))
    args.scene_floor = os.path.abspath(args.scene_floor) if args.scene_floor else ""
    args.bench_dir = os.path.abspath(args.bench_dir) if args.bench_dir else ""
    measures = {"startup": measure_startup, "resume": measure_resume, "idle": measure_idle, "frame": measure_frame,
                "keys": measure_keys, "orbit": measure_orbit,
                "memory": measure_memory, "rules": measure_rules}
    return run_measures(measures, args)


def run_measures(measures, args):
    """Each measure of args.only (comma-separated) in turn, printed as it ends and written to
    args.json: 1 when one of them failed."""
    report = {}
    failed = []
    for name in args.only.split(","):
        try:
            measures[name](args, report)
        except Failure as failure:
            failed.append(name)
            report[name] = {"failed": str(failure)}
        print(json.dumps({name: report.get(name)}, indent=1), flush=True)
    if args.json:
        with open(args.json, "w") as f:
            json.dump(report, f, indent=1)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
