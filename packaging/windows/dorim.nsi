; The Windows installer of Dorim. scripts/make-windows runs makensis on it with
;   /DVERSION=1.0.0 /DSTAGE=<the installed folder> /DFILES=<files.nsh> /DOUTFILE=<setup.exe>
; files.nsh, made from the staged folder, holds the install list (macro InstallFiles) and the exact
; list of what the uninstaller removes (macro RemoveFiles): nothing the installer did not put there.
; Per user (the default; no administrator needed) or for all users: /CurrentUser, /AllUsers, or the
; installer's first page. The uninstaller keeps the player's settings and record (the registry key
; and %APPDATA%\Dorim) unless its component "Settings and record" is ticked, or /PURGE is given.
; A 64-bit installer for a 64-bit game (a 32-bit one would also need a 32-bit wine to be tested).
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Dorim"
!define PUBLISHER "The Dorim developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dorim"
!define SETTINGS_KEY "Software\DirectX AppWizard Apps\Dorim"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Dorim"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"

!define MUI_FINISHPAGE_RUN "$INSTDIR\dorim.exe"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!include "${FILES}"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd


Section "Dorim" SecGame
  SectionIn RO
  SetOutPath "$INSTDIR"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Dorim.lnk" "$INSTDIR\dorim.exe" "" "$INSTDIR\dorim.exe" 0 SW_SHOWNORMAL "" \
    "A 3D game of sets and runs"

  ; Installed programs (SHCTX: the current user's list or the machine's, as the mode chose).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dorim.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "un.Dorim" UnSecGame
  SectionIn RO
  !insertmacro RemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"  ; only when empty: whatever the player put there stays
  Delete "$SMPROGRAMS\Dorim.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Settings and record" UnSecSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\DirectX AppWizard Apps"
  RMDir /r "$APPDATA\Dorim"
SectionEnd

; After the sections, whose numbers it uses.
Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  ; /PURGE (a silent uninstall has no components page) removes the settings and record too.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/PURGE" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecGame} "The game's files, its Start-menu entry and its entry in the installed programs."
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} "Your window size, preferences, statistics and the game in progress."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END
