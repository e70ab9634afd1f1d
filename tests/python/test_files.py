"""Programs, files, processes and projects, end to end against the stand-in."""

import errno
import gc
import random
import threading
import weakref

import numpy as np
import pytest

import Vorn_Zentara as vz
from standin import CONNECTION_CLASSES
from standin_memio import (BOOL, CALLER, INT, KEEP, OWN_THREAD, TEXT, assert_forwards, assert_method,
                           assert_released_refuses, memio, unnamed)

FT, OPT, EXISTS, EVT = vz.FileType, vz.FileTransferOption, vz.FileExistsFlags, vz.ProgressEvent
ERR = vz.ErrorCode


def crc16(data):
    """CRC-16/CCITT-FALSE, bit by bit, written apart from the stand-in's."""
    crc = 0xFFFF
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021 if crc & 0x8000 else crc << 1) & 0xFFFF
    return crc


def test_crc16_reference():
    assert crc16(b"123456789") == 0x29B1
    assert crc16(b"") == 0xFFFF


def system_error(number):
    return 0x200000000 | number


# ---- signatures, docstrings, order ---------------------------------------------------------

DIR_CB = "collections.abc.Callable[[Vorn_Zentara.FileInfo, str], None]"
PROGRESS_CB = "collections.abc.Callable[[Vorn_Zentara.ProgressInfo], None]"
PROCESS_CB = "collections.abc.Callable[[Vorn_Zentara.ProcessInfo, str], None]"
PROJECT_CB = "collections.abc.Callable[[str], bool]"
FILE_TYPE = "Vorn_Zentara.FileType"
OPTION = "Vorn_Zentara.FileTransferOption"

# Written from the method table: name, forms in registration order
# (parameters, result, docstring).
METHODS = [
    ("Dir", [(unnamed(DIR_CB), "None",
              "Function returns the list of programs and files in internal memory of the Velocore")]),
    ("StopProgram", [(unnamed(TEXT), "None", "Stops a program at its current line."),
                     (unnamed(TEXT, INT), "None", "Stops a program at its current line.")]),
    ("RunProgram", [(unnamed(TEXT), "None", "Runs a program."),
                    (unnamed(TEXT, INT), "None", "Runs a program")]),
    ("GetRemoteFileCRC", [(unnamed(TEXT), "int", "Get CRC16 of a file or program on Velocore.")]),
    ("GetLocalFileCRC", [(unnamed(TEXT, BOOL), "int", "Get CRC16 of a local file.")]),
    ("FileExists", [(unnamed(TEXT), "Vorn_Zentara.FileExistsFlags", "Check if file or program exists on Velocore")]),
    ("UploadFile", [(unnamed(TEXT, TEXT, FILE_TYPE, OPTION, PROGRESS_CB), "None", "Uploads a file to the Velocore.")]),
    ("DownloadFile", [(unnamed(TEXT, TEXT, PROGRESS_CB), "None", "Downloads a file from the Velocore.")]),
    ("Delete", [([("remote_file", TEXT, None), ("compiled_code_only", BOOL, "False")], "None",
                 "Deletes a file on the Velocore.")]),
    ("New", [(unnamed(TEXT), "None", "Deletes a file, all files or the TABLE data the Velocore.")]),
    ("Select", [(unnamed(TEXT, FILE_TYPE), "None",
                 "Makes the named program the currently selected program on the Velocore, if the named program "
                 "does not exist then it makes a program of that name.\n The selected program cannot be changed when "
                 "programs are running. When a program is selected any previously selected program is compiled.\n "
                 "When program_type is specified is to make a program of that name and type, it cannot be possible "
                 "to change the type of an existing program.")]),
    ("Halt", [([], "None", "Halts execution of all running programs.")]),
    ("GetProcessList", [(unnamed(PROCESS_CB), "None", "Function returns the list of processes on the Velocore")]),
    ("LoadProject", [(unnamed(TEXT, PROJECT_CB), "None",
                      "Loads a Stagewright project on the Velocore. All the running programs and motion are stopped. "
                      "All the existing content on the Velocore is deleted.")]),
]


@pytest.mark.parametrize("name, expected", METHODS, ids=[m[0] for m in METHODS])
def test_signature_and_doc(name, expected):
    assert_method(name, expected)


def test_runs_are_consecutive():
    names = list(vz.VornConnection.__dict__)
    for run in (["StopProgram", "RunProgram", "GetRemoteFileCRC", "GetLocalFileCRC", "FileExists"],
                ["UploadFile", "DownloadFile", "Delete", "New", "Select"],
                ["Halt", "GetProcessList"]):
        first = names.index(run[0])
        assert names[first:first + len(run)] == run


def callback(*args):
    return None


# Python call -> the form it must reach and the journal line.
FORWARDING = [
    ("Dir", (None,), {}, "Dir", "Dir(null)"),
    ("Dir", (callback,), {}, "Dir", "Dir(callback)"),
    ("StopProgram", ("P",), {}, "StopProgram/1", 'StopProgram("P")'),
    ("StopProgram", ("P", 3), {}, "StopProgram/2", 'StopProgram("P", 3)'),
    ("RunProgram", (b"P",), {}, "RunProgram/1", 'RunProgram("P")'),
    ("RunProgram", ("P", -1), {}, "RunProgram/2", 'RunProgram("P", -1)'),
    ("GetRemoteFileCRC", ("P",), {}, "GetRemoteFileCRC", 'GetRemoteFileCRC("P")'),
    ("GetLocalFileCRC", ("/x/y.bas", True), {}, "GetLocalFileCRC", 'GetLocalFileCRC("/x/y.bas", true)'),
    ("GetLocalFileCRC", ("y", 0), {}, "GetLocalFileCRC", 'GetLocalFileCRC("y", false)'),
    ("FileExists", ("P",), {}, "FileExists", 'FileExists("P")'),
    ("UploadFile", ("loc", "rem", FT.GCode, OPT.CompressOnly, None), {}, "UploadFile",
     'UploadFile("loc", "rem", 2, 1, null)'),
    ("UploadFile", ("loc", "rem", FT.Undefined, OPT.CompressOnly | OPT.CompressDecompress, callback), {},
     "UploadFile", 'UploadFile("loc", "rem", -1, 3, callback)'),
    ("DownloadFile", ("rem", "loc", callback), {}, "DownloadFile", 'DownloadFile("rem", "loc", callback)'),
    ("DownloadFile", ("rem", "loc", None), {}, "DownloadFile", 'DownloadFile("rem", "loc", null)'),
    ("Delete", ("f",), {}, "Delete", 'Delete("f", false)'),
    ("Delete", ("f", True), {}, "Delete", 'Delete("f", true)'),
    ("Delete", (), {"remote_file": "f", "compiled_code_only": True}, "Delete", 'Delete("f", true)'),
    ("Delete", (), {"remote_file": "f"}, "Delete", 'Delete("f", false)'),
    ("New", ("ALL",), {}, "New", 'New("ALL")'),
    ("Select", ("P", FT.BASIC), {}, "Select", 'Select("P", 0)'),
    ("Select", ("P", FT.EncryptedIecLibrary), {}, "Select", 'Select("P", 26)'),
    ("Halt", (), {}, "Halt", "Halt()"),
    ("GetProcessList", (None,), {}, "GetProcessList", "GetProcessList(null)"),
    ("GetProcessList", (callback,), {}, "GetProcessList", "GetProcessList(callback)"),
    ("LoadProject", ("proj", callback), {}, "LoadProject", 'LoadProject("proj", callback)'),
    ("LoadProject", ("proj", None), {}, "LoadProject", 'LoadProject("proj", null)'),
]


@pytest.mark.parametrize("name, args, kwargs, form, line", FORWARDING)
def test_forwarding(tcp, tcp_sim, name, args, kwargs, form, line):
    assert_forwards(tcp, tcp_sim, form, line, name, *args, **kwargs)


@pytest.mark.parametrize("name, args, kwargs", [
    ("UploadFile", ("l", "r", 0, OPT.NONE, None), {}),
    ("UploadFile", ("l", "r", FT.BASIC, 0, None), {}),
    ("UploadFile", ("l", "r", FT.BASIC, OPT.NONE), {}),
    ("Select", ("P", 0), {}),
    ("Dir", ("not callable",), {}),
    ("Dir", (), {}),
    ("StopProgram", ("P", 2**31), {}),
    ("RunProgram", ("P", 1.0), {}),
    ("RunProgram", (None,), {}),
    ("LoadProject", ("proj",), {}),
    ("Delete", (), {}),
    ("Delete", ("f",), {"compiled": True}),
    ("StopProgram", (), {"arg0": "P"}),
    ("FileExists", (), {"arg0": "P"}),
    ("GetLocalFileCRC", ("f",), {"arg1": True}),
])
def test_arguments_that_fit_no_form(tcp, tcp_sim, name, args, kwargs):
    with pytest.raises(TypeError):
        getattr(tcp, name)(*args, **kwargs)
    assert tcp_sim.journal() == []


# ---- the file store --------------------------------------------------------------------------

def upload(conn, tmp_path, name, data, file_type=FT.BASIC, progress=None):
    local = tmp_path / f"upload-{len(data)}-{abs(hash(name))}"
    local.write_bytes(data)
    conn.UploadFile(str(local), name, file_type, OPT.NONE, progress)
    return local


def listing(conn):
    entries = []
    conn.Dir(lambda info, name: entries.append(
        (name, info.type, info.size, info.compiled_size, info.autorun_process, info.flags)))
    return entries


def progress_events(total):
    steps = list(range(1024, total, 1024)) + ([total] if total else [])
    return ([(total, 0, EVT.Start)] + [(total, at, EVT.Progress) for at in steps] + [(total, total, EVT.Finish)])


def test_upload_list_check_download_delete(tcp, tmp_path):
    data = bytes(range(256)) * 20 + b"tail"
    events = []
    local = upload(tcp, tmp_path, "PROG", data, FT.BASIC,
                   lambda p: events.append((p.total_length, p.current_pos, p.evt)))
    assert events == progress_events(5124)
    assert [p for _, p, _ in events] == [0, 1024, 2048, 3072, 4096, 5120, 5124, 5124]

    assert listing(tcp) == [("PROG", FT.BASIC, 5124, 0, -1, vz.FileFlags.Editable)]
    assert tcp.FileExists("PROG") is EXISTS.HasFileNotOpen
    assert tcp.FileExists("prog") is EXISTS.NoFile
    crc = tcp.GetRemoteFileCRC("PROG")
    assert type(crc) is int and crc == crc16(data)
    assert tcp.GetLocalFileCRC(str(local), False) == crc == tcp.GetLocalFileCRC(str(local), True)

    back = tmp_path / "back.bas"
    events.clear()
    tcp.DownloadFile("PROG", str(back), lambda p: events.append((p.total_length, p.current_pos, p.evt)))
    assert back.read_bytes() == data
    assert events == progress_events(5124)

    assert tcp.Delete("PROG") is None
    assert tcp.FileExists("PROG") is EXISTS.NoFile
    assert listing(tcp) == []


@pytest.mark.parametrize("data", [b"", b"\x00", b"123456789", bytes(range(256)),
                                  random.Random(7).randbytes(10000)], ids=["empty", "zero", "digits", "bytes", "random"])
def test_crc16_of_local_and_remote_files(tcp, tmp_path, data):
    events = []
    local = upload(tcp, tmp_path, "F", data, FT.Binary, lambda p: events.append((p.total_length, p.current_pos, p.evt)))
    assert events == progress_events(len(data))
    expected = crc16(data)
    assert tcp.GetLocalFileCRC(str(local), False) == expected
    assert tcp.GetRemoteFileCRC("F") == expected
    assert 0 <= expected <= 0xFFFF


def test_calls_without_a_callback(tcp, tmp_path):
    upload(tcp, tmp_path, "T", b"text", FT.TextFile, None)
    tcp.DownloadFile("T", str(tmp_path / "t"), None)
    assert (tmp_path / "t").read_bytes() == b"text"
    tcp.RunProgram("T")
    assert tcp.Dir(None) is None and tcp.GetProcessList(None) is None


def test_upload_replaces(tcp, tmp_path):
    upload(tcp, tmp_path, "T", b"one", FT.TextFile)
    upload(tcp, tmp_path, "T", b"second", FT.Binary)
    assert listing(tcp) == [("T", FT.Binary, 6, 0, -1, vz.FileFlags.Editable)]


@pytest.mark.parametrize("existing", [False, True])
def test_download_of_a_missing_file_touches_no_local_file(tcp, tmp_path, existing):
    local = tmp_path / "out.bas"
    if existing:
        local.write_bytes(b"keep")
    events = []
    with pytest.raises(vz.VornConnectionError) as excinfo:
        tcp.DownloadFile("NOPE", str(local), events.append)
    assert excinfo.value.args[1] is ERR.ControllerError_FILE_ERROR__FILE_NOT_FOUND
    assert events == []
    assert local.read_bytes() == b"keep" if existing else not local.exists()


def test_remote_names_are_not_paths(tcp, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    names = [str(tmp_path / "remote.bas"), "../escape.bas", "sub/dir.bas", "src.bas"]
    for name in names:
        upload(tcp, tmp_path, name, b"abc")
    local_files = sorted(p.name for p in tmp_path.iterdir())
    assert all(name.startswith("upload-") for name in local_files)
    assert not (tmp_path.parent / "escape.bas").exists()
    assert [e[0] for e in listing(tcp)] == sorted(names)
    # Nor is a local file a remote one.
    local = tmp_path / local_files[0]
    assert tcp.FileExists(str(local)) is EXISTS.NoFile
    with pytest.raises(vz.VornConnectionError) as excinfo:
        tcp.GetRemoteFileCRC(str(local))
    assert excinfo.value.args[1] is ERR.ControllerError_FILE_ERROR__FILE_NOT_FOUND


@pytest.mark.parametrize("name, args, code", [
    ("UploadFile", ("{missing}", "R", FT.BASIC, OPT.NONE, None), system_error(errno.ENOENT)),
    ("UploadFile", ("{dir}", "R", FT.BASIC, OPT.NONE, None), system_error(errno.EISDIR)),
    ("GetLocalFileCRC", ("{missing}", False), system_error(errno.ENOENT)),
    ("GetLocalFileCRC", ("a\x00b", False), ERR.BadArgument),
    ("UploadFile", ("{file}", "", FT.BASIC, OPT.NONE, None), ERR.ControllerError_FILE_ERROR__INVALID_FILENAME),
    ("DownloadFile", ("F", "{missing}/sub/x", None), system_error(errno.ENOENT)),
    ("GetRemoteFileCRC", ("G",), ERR.ControllerError_FILE_ERROR__FILE_NOT_FOUND),
    ("Delete", ("G",), ERR.ControllerError_FILE_ERROR__FILE_NOT_FOUND),
    ("New", ("G",), ERR.ControllerError_FILE_ERROR__FILE_NOT_FOUND),
])
def test_file_errors(tcp, tmp_path, name, args, code):
    (tmp_path / "file").write_bytes(b"x")
    tcp.UploadFile(str(tmp_path / "file"), "F", FT.BASIC, OPT.NONE, None)
    places = {"missing": tmp_path / "missing", "dir": tmp_path, "file": tmp_path / "file"}
    args = tuple(a.format(**places) if isinstance(a, str) else a for a in args)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, name)(*args)
    assert excinfo.value.args[1] == code
    assert [e[0] for e in listing(tcp)] == ["F"]


def test_failed_local_write_reports_no_finish(tcp, tmp_path):
    upload(tcp, tmp_path, "F", b"x" * 3000)
    events = []
    with pytest.raises(vz.VornConnectionError):
        tcp.DownloadFile("F", str(tmp_path / "no" / "dir"), lambda p: events.append(p.evt))
    assert events == [EVT.Start, EVT.Progress, EVT.Progress, EVT.Progress]


def test_select_new_and_delete(tcp, tmp_path):
    upload(tcp, tmp_path, "A", b"0123456789")
    tcp.Select("A", FT.BASIC)
    tcp.Select("NEWP", FT.GCode)  # made, and A compiled
    assert listing(tcp) == [("A", FT.BASIC, 10, 10, -1, vz.FileFlags.Editable),
                            ("NEWP", FT.GCode, 0, 0, -1, vz.FileFlags.Editable)]
    with pytest.raises(vz.VornConnectionError) as excinfo:
        tcp.Select("A", FT.IecProgram)
    assert excinfo.value.args[1] is ERR.ControllerError_CANNOT_SPECIFY_PROGRAM_TYPE_FOR_AN_EXISTING_PROGRAM
    tcp.Delete("A", compiled_code_only=True)
    assert listing(tcp)[0][:4] == ("A", FT.BASIC, 10, 0)
    tcp.New("A")
    assert [e[0] for e in listing(tcp)] == ["NEWP"]
    tcp.New("ALL")
    assert listing(tcp) == []


def test_new_table_clears_table_memory_only(tcp, tmp_path):
    upload(tcp, tmp_path, "A", b"a")
    tcp.SetTableValue(3, 1.5)
    tcp.SetVrValue(3, 2.5)
    tcp.New("TABLE")
    assert (tcp.GetTableValue(3), tcp.GetVrValue(3)) == (0.0, 2.5)
    assert [e[0] for e in listing(tcp)] == ["A"]


# ---- processes --------------------------------------------------------------------------------

def processes(conn):
    entries = []
    conn.GetProcessList(lambda info, name: entries.append((info.process, info.status, name)))
    return entries


def test_programs_run_stop_and_halt(tcp, tmp_path):
    upload(tcp, tmp_path, "A", b"aa")
    upload(tcp, tmp_path, "B", b"b")
    tcp.RunProgram("A")
    tcp.RunProgram("B", 5)
    tcp.RunProgram("A", 7)
    assert processes(tcp) == [(0, vz.ProcessStatus.Ready, "A"), (5, vz.ProcessStatus.Ready, "B"),
                              (7, vz.ProcessStatus.Ready, "A")]
    assert listing(tcp)[0][3] == 2  # running compiled it
    tcp.StopProgram("A", 7)
    assert [p[0] for p in processes(tcp)] == [0, 5]
    tcp.StopProgram("A")
    assert processes(tcp) == [(5, vz.ProcessStatus.Ready, "B")]
    tcp.Halt()
    assert processes(tcp) == []


def test_process_records(tcp, tmp_path):
    upload(tcp, tmp_path, "A", b"a")
    tcp.RunProgram("A", 3)
    kept = []
    tcp.GetProcessList(lambda info, name: kept.append(info))
    info = kept[0]
    assert type(info) is vz.ProcessInfo and type(info.status) is vz.ProcessStatus
    assert (info.process, info.line, info.cpu_usage) == (3, 1, 0.0) and info.time_millisecond >= 0
    info.process = 9
    assert processes(tcp) == [(3, vz.ProcessStatus.Ready, "A")]


@pytest.mark.parametrize("before, call, code", [
    ([], ("RunProgram", "missing"), ERR.ControllerError_PROGRAM_NOT_FOUND),
    ([], ("RunProgram", "A", 16), ERR.ControllerError_PARAMETER_OUT_OF_RANGE),
    ([], ("RunProgram", "A", -1), ERR.ControllerError_PARAMETER_OUT_OF_RANGE),
    ([("RunProgram", "A", 0)], ("RunProgram", "A", 0), ERR.ControllerError_PROCESS_ALREADY_SELECTED),
    ([("RunProgram", "A")] * 16, ("RunProgram", "A"), ERR.ControllerError_NO_PROCESS_AVAILABLE),
    ([], ("StopProgram", "A"), ERR.ControllerError_PROGRAM_NOT_RUNNING),
    ([("RunProgram", "A", 2)], ("StopProgram", "A", 3), ERR.ControllerError_PROGRAM_NOT_RUNNING_ON_THIS_PROCESS),
    ([("RunProgram", "A")], ("Select", "X", FT.BASIC), ERR.ControllerError_PROGRAMS_RUNNING),
    ([("RunProgram", "A")], ("Delete", "A"), ERR.ControllerError_PROGRAMS_RUNNING),
    ([("RunProgram", "A")], ("New", "ALL"), ERR.ControllerError_PROGRAMS_RUNNING),
])
def test_program_errors(tcp, tmp_path, before, call, code):
    upload(tcp, tmp_path, "A", b"a")
    for name, *args in before:
        getattr(tcp, name)(*args)
    files_before = listing(tcp)
    with pytest.raises(vz.VornConnectionError) as excinfo:
        getattr(tcp, call[0])(*call[1:])
    assert excinfo.value.args[1] is code
    assert listing(tcp) == files_before


# ---- projects ---------------------------------------------------------------------------------

PROJECT_TEXTS = ["Loading proj", "Stopping programs", "Deleting files"]


@pytest.fixture
def busy(tcp, tmp_path):
    """A connection with a file and a program running."""
    upload(tcp, tmp_path, "A", b"a")
    tcp.RunProgram("A")
    return tcp


@pytest.mark.parametrize("stop_at, running, files", [
    (None, 0, 0),
    (0, 1, 1),
    (1, 1, 1),
    (2, 0, 1),
])
def test_load_project_steps(busy, stop_at, running, files):
    heard = []

    def answer(text):
        heard.append(text)
        return len(heard) - 1 != stop_at

    if stop_at is None:
        assert busy.LoadProject("proj", answer) is None
    else:
        with pytest.raises(vz.VornConnectionError) as excinfo:
            busy.LoadProject("proj", answer)
        assert excinfo.value.args[1] is ERR.Abort
    assert heard == PROJECT_TEXTS[:len(PROJECT_TEXTS) if stop_at is None else stop_at + 1]
    assert (len(processes(busy)), len(listing(busy))) == (running, files)


@pytest.mark.parametrize("answer, goes_on", [
    (True, True), (False, False), (None, False), (0, False), (1, True), (2.5, True), (np.bool_(True), True),
    (np.bool_(False), False),
])
def test_load_project_answers(busy, answer, goes_on):
    heard = []

    def respond(text):
        heard.append(text)
        return answer

    if goes_on:
        busy.LoadProject("proj", respond)
    else:
        with pytest.raises(vz.VornConnectionError):
            busy.LoadProject("proj", respond)
    assert len(heard) == (3 if goes_on else 1)


@pytest.mark.parametrize("answer, named", [([1], "list"), ([], "list"), ("yes", "str"), (object(), "object")])
def test_load_project_answer_that_is_no_bool(busy, answer, named):
    with pytest.raises(TypeError) as info:
        busy.LoadProject("proj", lambda text: answer)
    assert str(info.value) == f"callback must return a bool, not '{named}'"
    assert (len(processes(busy)), len(listing(busy))) == (1, 1)


def test_load_project_without_a_callback(busy):
    busy.LoadProject("proj", None)
    assert (processes(busy), listing(busy)) == ([], [])


# ---- callbacks: threads, failures, texts --------------------------------------------------------

@pytest.fixture(params=[CALLER, OWN_THREAD], ids=["calling-thread", "own-thread"])
def delivery(request, tcp):
    memio().set_delivery(request.param)
    return request.param


def test_callback_threads(busy, tmp_path, delivery, watchdog):
    threads = []
    note = lambda *args: threads.append(threading.get_ident())
    busy.Dir(note)
    busy.GetProcessList(note)
    upload(busy, tmp_path, "B", b"b", progress=note)
    busy.DownloadFile("B", str(tmp_path / "b"), note)
    busy.LoadProject("proj", lambda text: note() or True)
    assert len(threads) == 1 + 1 + 3 + 3 + 3
    assert {t == threading.get_ident() for t in threads} == {delivery == CALLER}


def test_callbacks_may_call_the_connection(busy, tmp_path, delivery, watchdog):
    # The stand-in holds no lock of its own while a callback runs.
    seen = []
    busy.Dir(lambda info, name: seen.append((busy.FileExists(name), len(listing(busy)))))
    busy.GetProcessList(lambda info, name: seen.append(len(processes(busy))))
    busy.LoadProject("proj", lambda text: seen.append(len(listing(busy))) or True)
    assert seen == [(EXISTS.HasFileNotOpen, 1), 1, 1, 1, 1]


class CallbackError(Exception):
    pass


class Raiser:
    """A callback that raises on its `at`-th call (from 1)."""

    def __init__(self, at=1):
        self.at, self.calls, self.error = at, 0, None

    def __call__(self, *args):
        self.calls += 1
        if self.calls == self.at:
            self.error = CallbackError("from the callback")
            raise self.error
        return True


def raising_calls(tmp_path):
    """name -> (call with a callback, what must be as it was afterwards)."""
    down = tmp_path / "down.bas"
    return {
        "Dir": (lambda c, cb: c.Dir(cb), lambda c: len(processes(c)) == 1),
        "GetProcessList": (lambda c, cb: c.GetProcessList(cb), lambda c: len(processes(c)) == 1),
        "UploadFile": (lambda c, cb: upload(c, tmp_path, "NEW", b"n" * 5000, progress=cb),
                             lambda c: c.FileExists("NEW") is EXISTS.NoFile),
        "DownloadFile": (lambda c, cb: c.DownloadFile("A", str(down), cb), lambda c: not down.exists()),
        "LoadProject": (lambda c, cb: c.LoadProject("proj", cb), lambda c: len(listing(c)) == 1),
    }


@pytest.mark.parametrize("case", ["Dir", "GetProcessList", "UploadFile", "DownloadFile", "LoadProject"])
def test_raising_callback_reaches_the_caller(busy, tmp_path, delivery, case, watchdog):
    call, unchanged = raising_calls(tmp_path)[case]

    def run():
        raiser = Raiser()
        with pytest.raises(CallbackError) as excinfo:
            call(busy, raiser)
        assert excinfo.value is raiser.error  # the very exception, not a VornConnectionError
        return weakref.ref(raiser), weakref.ref(excinfo.value)

    refs = run()
    gc.collect()
    assert [r() for r in refs] == [None, None]  # neither the callable nor its exception kept
    assert unchanged(busy)
    assert len(listing(busy)) == 1  # the connection goes on working


def test_raising_progress_midway_stores_nothing(tcp, tmp_path, delivery):
    raiser = Raiser(at=3)
    with pytest.raises(CallbackError):
        upload(tcp, tmp_path, "NEW", b"n" * 5000, progress=raiser)
    assert raiser.calls == 3 and tcp.FileExists("NEW") is EXISTS.NoFile


def test_callback_texts_not_utf8(tcp, tmp_path, delivery):
    upload(tcp, tmp_path, b"bad\xff", b"x")
    tcp.RunProgram(b"bad\xff")
    for call in (lambda: tcp.Dir(callback), lambda: tcp.GetProcessList(callback),
                 lambda: tcp.LoadProject(b"proj\xfe", lambda text: True)):
        with pytest.raises(UnicodeDecodeError):
            call()
    assert tcp.FileExists(b"bad\xff") is EXISTS.HasFileNotOpen


def test_file_records_are_copies(tcp, tmp_path):
    upload(tcp, tmp_path, "A", b"abc", FT.GCode)
    kept = []
    assert tcp.Dir(lambda info, name: kept.append(info) or "ignored") is None
    info = kept[0]
    assert type(info) is vz.FileInfo and type(info.type) is vz.FileType and type(info.flags) is vz.FileFlags
    info.size = 99
    info.type = FT.BASIC
    assert listing(tcp) == [("A", FT.GCode, 3, 0, -1, vz.FileFlags.Editable)]
    assert (info.size, info.type) == (99, FT.BASIC)


# ---- callbacks the stand-in keeps -----------------------------------------------------------

class Recorder:
    def __init__(self):
        self.calls = []

    def __call__(self, *args):
        self.calls.append((threading.get_ident(), args))
        return False  # a kept project callback's answer changes nothing


KEPT_CALLS = [
    ("Dir", lambda c, tmp, cb: c.Dir(cb), 1),
    ("GetProcessList", lambda c, tmp, cb: c.GetProcessList(cb), 1),
    ("UploadFile", lambda c, tmp, cb: upload(c, tmp, "K", b"k" * 2000, progress=cb), 4),
    ("DownloadFile", lambda c, tmp, cb: c.DownloadFile("A", str(tmp / "k"), cb), 3),
    ("LoadProject", lambda c, tmp, cb: c.LoadProject("proj", cb), 3),
]


@pytest.mark.parametrize("name, call, reports", KEPT_CALLS, ids=[k[0] for k in KEPT_CALLS])
@pytest.mark.parametrize("run", [True, False], ids=["called", "dropped"])
def test_kept_callback_called_and_dropped_on_a_thread_of_the_stand_in(busy, tmp_path, name, call, reports, run,
                                                                       watchdog):
    memio().set_delivery(KEEP)
    recorder = Recorder()
    ref = weakref.ref(recorder)
    call(busy, tmp_path, recorder)
    calls = recorder.calls
    del recorder
    gc.collect()
    assert calls == [] and memio().kept() == 1 and ref() is not None
    assert memio().run_kept(run) == 1
    assert ref() is None  # dropped there, with the interpreter lock taken
    assert len(calls) == (reports if run else 0)
    assert all(thread != threading.get_ident() for thread, _ in calls)
    assert memio().kept() == 0
    # The work itself was done during the call.
    memio().set_delivery(CALLER)
    if name == "LoadProject":
        assert listing(busy) == []


def test_kept_callback_that_raises_later(busy, watchdog):
    memio().set_delivery(KEEP)
    raiser = Raiser()
    ref = weakref.ref(raiser)
    busy.Dir(raiser)
    del raiser
    assert memio().run_kept(True) == 1
    gc.collect()
    assert ref() is None


def test_kept_callback_dropped_with_the_connection(sims, watchdog):
    conn = vz.VornConnectionTCP()
    memio().set_delivery(KEEP)
    recorder = Recorder()
    ref = weakref.ref(recorder)
    conn.Dir(recorder)
    del recorder
    conn.__exit__(None, None, None)
    assert ref() is None


# ---- every connection class; released connections -------------------------------------------

CALLS = [
    ("Dir", (callback,)), ("StopProgram", ("P",)), ("StopProgram", ("P", 1)), ("RunProgram", ("P",)),
    ("RunProgram", ("P", 1)), ("GetRemoteFileCRC", ("P",)), ("GetLocalFileCRC", ("/", False)),
    ("FileExists", ("P",)), ("UploadFile", ("/", "P", FT.BASIC, OPT.NONE, None)), ("DownloadFile", ("P", "/", None)),
    ("Delete", ("P",)), ("New", ("P",)), ("Select", ("P", FT.BASIC)), ("Halt", ()),
    ("GetProcessList", (callback,)), ("LoadProject", ("proj", None)),
]


@pytest.mark.parametrize("class_name, type_name, _", CONNECTION_CLASSES)
def test_every_connection_class(sims, tmp_path, class_name, type_name, _):
    conn = getattr(vz, class_name)()
    try:
        upload(conn, tmp_path, "P", b"program")
        assert conn.GetRemoteFileCRC("P") == crc16(b"program")
        conn.RunProgram("P", 2)
        assert processes(conn) == [(2, vz.ProcessStatus.Ready, "P")]
        conn.Halt()
        sims[type_name].clear()
        for name, args in CALLS:
            try:
                getattr(conn, name)(*args)
            except vz.VornConnectionError:
                pass  # what the stand-in answers is not the point here
        assert [line.split("(")[0] for line in sims[type_name].journal()] == [c[0] for c in CALLS]
    finally:
        conn.__exit__(None, None, None)


@pytest.mark.parametrize("name, args", CALLS)
def test_released_connection(tcp, tcp_sim, name, args):
    assert_released_refuses(tcp, tcp_sim, name, args)
