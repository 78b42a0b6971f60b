/*
 * Holds the command-line manual as one fixed text: options, commands by area, node paths, events
 * with their fields, and exit statuses. Nothing in it is computed, so it follows the code only
 * when someone edits both. Scripts are written against it, which makes the command words, event
 * kinds and field names in it a contract with the classes that parse and emit them.
 */
#include <string>

#include "apps/bloomlet-cli/headless_client.h"

namespace bloomlet::cli {

// Some entries restate values kept elsewhere. The 30 second default of wait-for is typed out here,
// so changing kDefaultWaitForSeconds leaves the text as it was. The exceptions listed under
// wait-for (wait, snapshot, read and so on) describe tasks marked passive, for which StartNext
// keeps waitBase_ and matched_; a new passive command belongs in that list. The fields given for
// done, message_box, message_closed and garden_loaded are those HeadlessClient emits, so renaming
// one there means renaming it here. Each call builds a new string.
std::string HelpText() {
  // A raw string: quotes, brackets and backslashes stand as they are, and the text runs until a
  // closing bracket followed by HELP and a quote, a sequence that must not occur inside it. Line
  // breaks and blanks are printed as typed, so the text starts right after the opening bracket to
  // avoid an empty first line, and it ends with a line break. Columns are made with blanks: the
  // description of --config starts after 24 characters, that of the ready event after 19. The
  // automix-select entry contains a non-ASCII ellipsis, so the file's encoding has to be kept.
  return R"HELP(bloomlet-cli - the Bloomlet client without a window, for scripts, tests and bots

Usage: bloomlet-cli [options] [SCRIPT]

Runs the real client (real sockets and HTTPS, real clock, 60 frames a second)
against the services named in the client configuration. Commands come one per
line from SCRIPT, or from standard input when SCRIPT is absent or "-"; the
client quits at the end of the input or at "quit". Events leave on standard
output, one JSON object per line.

Options:
  --config PATH         client configuration file (also --client-config);
                        else $BLOOMLET_CLIENT_CONFIG; else the built-in defaults
  --data-dir DIR        folder of the stored settings (made with mode 0700);
                        default: a new temporary folder, removed at exit
  --fps N               frames per second (default 60)
  --clock-speed X       runs the client's engine clock X times faster than
                        real time (0 < X <= 100; default 1): animations,
                        delays and timed sequences such as the optimized
                        mixing waits; wall time and the garden clock stay
                        real. For tests against services whose garden time
                        runs as fast
  --verbose             also write info log lines to standard error
  --render              draws the client offscreen (window backend, software
                        renderer), so that screenshot works
  --help                this text

Commands (words are separated by blanks; "double quotes" keep blanks; lines
starting with # are comments):
  login-web <user> <password> <pin>
        web login as a person does it: presses BtnWebLogin, fills the sign-in
        form of the login page in the web view and submits it, then presses
        the PIN keys one by one and BtnPinConfirm. With a stored quick-login
        pair the PIN panel opens at once and the page is skipped. Ends after
        the PIN is confirmed; wait for garden_loaded to know the garden is in.
  login <user> <password>
        user name and password login: presses BtnLogin, waits for the input
        panel, types Username and Password and presses BtnLoginConfirm (login,
        relay and game servers, then the garden server).
  press <node path>     presses the button at the path (or taps the node)
  type <node path> <text>
                        clears the input field, types the text, ends editing
  wait <seconds>        lets the client run for that long
  wait-for <kind> [field=value ...] [timeout]
                        waits (default 30 s) for an event of that kind whose
                        fields have those values, among the events since the
                        start of the last command that acts (anything but
                        wait, wait-for, snapshot, read, tree, web-page, screenshot,
                        help),
                        leaving out those an earlier wait-for matched: so
                        "press X", then several wait-fors for its effects in
                        any order; "done" reports the "matched" seq
  snapshot              emits a snapshot event (profile and garden records)
  read <node path>      emits a read event: shown, widgets, text
  tree [node path]      emits a tree event: every node below, with its path
  web-page              emits a web_page event: the login page's address,
                        status, text and forms (password values left out)
  screenshot <file.png>  writes what the window shows (needs --render)
  web-submit <field>=<value> ...
                        fills the login page's form and submits it
  logout                presses BtnSettings, BtnLogout and BtnConfirmLogout

Garden (the couple field of the page on screen; tiles are x y as in the field
listing; the client plays a phone):
  tool <name> [SN]      takes a tool in hand: sow <seed SN>, accessory <item
                        SN> (presses BtnSow or BtnAccessory, which opens My
                        Items, and taps the good's row; a good the couple
                        does not own, or its table does not know, is refused),
                        move, harvest, bug, water, fertilize, dust, nutrients
                        [booster SN], revive, remove (press the action bar's
                        BtnMove, BtnHarvest, BtnWater, ...; in the secret
                        garden its BtnSecretHarvest, BtnSecretWater, ...; the
                        partner sees the tool), expand (secret garden: as
                        choosing a plot deed among the couple's own goods
                        does), none (puts it down); ends once in hand
  tap <x> <y>           a finger touches the tile and lifts (sow, place, care,
                        harvest, remove)
  pick <x> <y>          with the move tool: the finger rests on the plant or
                        accessory there; it is lifted once the server confirms
                        (wait-for field or garden_receive UserAction)
  drop <x> <y>          slides the resting finger to the tile and lifts it
  one-touch <water|fertilize|dust> <on|off>
                        switches one-touch care with the switch beside its
                        action button (the couple must own one-touch care)
  page <1|2>            presses BtnPrevPage (1) or BtnNextPage (2)
  focus <lost|regained> the app loses the focus (the garden session closes)
                        or regains it (the garden is entered again)
  field                 emits a field event: page, action in hand, tiles
                        (each occupied tile: x, y, on "plant 9" or
                        "accessory 3"), plants (flowerID, seedSN, x, y,
                        growthLevel, water, clean, fertilizer, vitamin, ring,
                        dead, look "thriving"/"good"/"fair"/"poor"/
                        "suffering"/"dead", condition "harvest"/"dead"/"none",
                        needs ["water", "dust", "fertilizer"] (the icons
                        shown), need (the one care the plant takes now:
                        "water", "dust", "fertilize" or "none"), picture,
                        animation, movedBy and movedByPartner while the
                        partner carries it, carried while this client does),
                        accessories (fieldItemID, itemSN, x, y, movedBy,
                        movedByPartner, carried), carrying, and lines (the
                        same, one readable line per object), bugs (lane,
                        king, hp, page, x, y) and coupons (id, kind
                        "dens"/"hearts"/"giftbox"/"seed", value, x, y, page),
                        garden ("couple" or "secret"), and secret: tiles (x,
                        y, open, on "herb 3"), herbs (flowerID, seedSN, x, y,
                        growthLevel, water, fertilizer, dead, look "ripe"/
                        "dead"/"thriving"/"growing", need "water"/
                        "fertilize"/"none", condition "ripe"/"dead"/"none",
                        picture, busy), pickUps (id, x, y) and lines
  hit <lane|king>       with the bug tool: hammers the bug of that lane (0-9)
                        or the king bug; the hit is sent one second later
  coupon <id>           taps the coupon on the field (opens it)
  collect <id>          opens the coupon from the item collection list
  collect-kind <dens|hearts|gifts> <on|off>
                        selects a kind for collect-half and collect-all
  collect-run <half|all>
                        collects half of or all the selected coupons of the
                        page, one every 2 seconds; the message box shows the
                        progress and the gains
  reward-ok             confirms the reward panel; each reward shown is a
                        reward event (kind, name, description, quantity,
                        cost, amount: the digits drawn)
  background <SN>       asks to show the couple's background SN
  use-good <SN>         uses a page-wide good (371, 372 growth; 373, 374
                        nutrients) on the page on screen, as the shop does
  market <shop|items> <seed|accessory|management|item>
                        opens the market of the garden on screen (BtnShop or
                        BtnMyItems, then the tab) and lists its rows as the
                        screen shows them: sn, name, text (price, count or
                        time), badge (1 New, 3 Hot, 12, 13, 14; 0 none),
                        buttons ("buy", "use", "unuse", "tap"), node
  market close          hides the market
  buy <SN> <option>     waits out the purchase throttle (3 seconds after the
                        last purchase, coupon or collection), presses the
                        row's Buy button, picks the purchase
                        panel's option that starts with <option> ("5" for
                        "5 Qty", "90" for "90 Days"; "-" keeps the first or
                        a fixed one), then Buy and its confirmation; done has
                        cost (the panel's text), quantity and period
  item-tap <SN>         taps a My Items row (sow, place, booster, secret
                        garden expansion)
  use <SN>, unuse <SN>  presses a My Items row's Use or Unuse button
  bank-check            presses the market's "Pay from bank" check box; done
                        has checked
  bank <open|close|shop>
                        opens or closes the couple bank book, or its reward
                        shop (the account and the rewards are in the
                        snapshot's "bank")
  bank <deposit|withdraw> <Dens>
                        deposits or withdraws through the bank book's panel
                        and its confirmation
  bank exchange <index> exchanges the reward of that index in the shop
  machine <open|close>  opens or closes the slot machine
  spin, golden          spins the normal or the golden machine (opened
                        first); the result follows the spin's animation and
                        is shown as a reward event; reward-ok reopens it
  recharge <normal|golden>
                        recharges a machine at the price its popup quotes
  mark                  marks the user's heart on the love check (opened
                        first)
  message <text>        writes the love check's shared message and closes
                        it, which sends a changed message

Secret garden (press BtnSG to enter it and BtnCG to leave; tool, tap,
one-touch and field then work on the secret field):
  secret-accept         while the terms are asked for (the help opened by
                        itself), reads to its last page and presses
                        BtnAcceptSGUse
  herb <id>             taps the herb pick-up on the secret field (opens it)
  herb-collect <id>     opens the herb from the herb collection list
  herb-collect-all      opens the herb collection and collects every herb,
                        one every 0.1 seconds; ends when the run has ended
                        (the message box tells the herbs gained)

The cauldron (on the secret field):
  cauldron              taps the cauldron: the choice between mixing and
                        auto mixing opens (SecretSelectionPanel)
  mix-open              opens the mixing panel (taps the cauldron first when
                        its choice is not up; BtnOpenMixing)
  mix-tab <recipes|materials>
                        switches the panel's list (BtnMixCraft, BtnMixMaterial)
  mix-target <sn>       chooses the recipe that makes SN as the target (a
                        second time un-chooses it); amounts and shortages
                        follow
  mix-qty <1-99>        sets the quantity with the slider (MixSlider)
  mix-plus, mix-minus   one more or one less (BtnMixIncrease, BtnMixDecrease)
  mix-optimized <on|off>
                        the optimized mode for potions and boosters
                        (BtnMixOptimized; turning it on shows its notice)
  mix                   presses BtnSecretMix: a potion or booster asks in
                        MixPopup; any other recipe mixes the whole quantity
                        in one request after the animation
  mix-confirm, mix-cancel
                        the popup's buttons; optimized, the run sends one
                        unit at a time (mix_progress events, then mix_done
                        and the rewards as secret_reward events)
  mix-close             closes the mixing panel (BtnMixClose)
  automix-open          opens the auto-mix panel (BtnOpenAutoMixing)
  automix-select <sn>   chooses a product on the selection page
                        ("AutoMix [SN: …]"; only one that can be made)
  automix-next, automix-back
                        to the quantity page and back (with a reset)
  automix-qty <0-99>    sets the quantity with the slider (AutoMixSlider)
  automix-plus, automix-minus
                        one more (up to what the materials allow) or less
  automix-potion, automix-seed
                        the two modes (seed optimized is refused)
  automix-mix           asks for confirmation (BtnAutoMixStart)
  automix-confirm, automix-cancel
                        the popup's buttons; a run mixes one unit at a time
                        and ends with its final message (mix_progress, then
                        mix_done)
  automix-close         closes the auto-mix panel
  mix-wait [seconds]    waits until no mixing run is going (default 600 s)
  secret-reward-ok      confirms the secret reward shown
                        (BtnSecretRewardConfirm); after the last reward of a
                        mix the mixing panel recounts its shortages

  help                  emits this text as a help event
  quit                  ends the client (also: exit)

Node paths are names from the root ("Canvas/LoginScreen/LoginButtons/BtnLogin")
or a single name found anywhere ("BtnLogin"). Useful names: BtnWebLogin,
BtnLogin, BtnFacebookLogin, LoginField, Username, Password, BtnLoginConfirm,
RememberID, SecondPin, Pin0..Pin9, BtnPinConfirm, BtnPinClear, BtnPinCancel,
MessageBoxPanel, MessageText, BtnMessageConfirm, BtnSettings, BtnLogout,
BtnConfirmLogout, VIPPanel, BtnMenu, BtnNextPage, BtnPrevPage, BtnWater, ...
(the action bar CgActionBar), TxtGardenPage, TxtDenBag, WaterHolder.

Events ("event" is the kind; every event has "seq" from 1 and "t", seconds
since start):
  ready            the client is built: data_dir, settings_file, config
  done             a command ended: command, ok, error (when not ok), and its
                   own fields (path, user, matched, ...)
  message_box      a message was shown: text, confirm (button shown), error
                   (shown as an error), source ("client" or "screen")
  message_closed   the message box was closed: text
  garden_send      a garden request as it left (before the cipher): opcode,
                   name, size, payload (hexadecimal, CCU key as **), fields
                   (entry, plant care, accessory and user action messages)
  garden_receive   a garden message as it arrived, deciphered (before the
                   client applied it; wait for its effect, e.g.
                   garden_loaded): opcode, name, size, payload, fields (entry,
                   plant care, accessory and user action messages),
                   decode_error
  garden_screen    the garden screen was called: call ("LoadGarden",
                   "RestoreLogin", "ChangeGardenBackground(0, false)", ...)
  garden_loaded    the garden is loaded and its records filled: user
  market_notice    the market's notice was shown: text ("Insufficient
                   DENS.", "You've successfully purchased Sunbell.", ...)
  balances         the market's balance labels were written: dens, cash,
                   bank (as shown, "1,234")
  mix_progress     a mixing run's progress message: screen ("mix" or
                   "automix"), progress, total, mixed, seeds, dens, text
  mix_done         a mixing run ended: the same fields and stopped (true
                   when it ended because answers stopped coming, after three
                   fail-safe periods without one; its message has an OK)
  secret_reward    the secret reward panel shows a reward: sn (0 for Dens),
                   amount, name, quantity, cost, description, digits
  log              a warning or error log line: level, text
  snapshot         profile (the profile store; szGardenIP and wGardenPort
                   name the garden server), garden (the garden records:
                   gardenInfo, helpers, bags, myItem with szExpiryDate and
                   dwRemainHour, plants, accessories, coupons, bugs, secret
                   garden, timeDiffSeconds), screen (gardenLoaded,
                   gardenMode, iGardenPage, isGardenUI, backgroundId,
                   loginScreenShown, pageText, the bag and point texts, the
                   water, fertilizer, nutrient and revival digits),
                   reminders (scheduled on the phone: id, text, fireUnix),
                   mixing (panel: open, tab, rows, targetSN, targetCount,
                   slots with required and shortage, canMix, optimized,
                   popup, mixScreen, running, iMixProgress, mixCount,
                   denCount, inFlight; autoMix: open, quantityPage,
                   products with available, selectedItemSN, iMixCurrent,
                   iMixMaximum, popup, running, the run's counters,
                   inFlight; rewards: open, queued; choiceOpen), localTime
  field            answer of the field command
  read, tree, web_page, help   answers of those commands
  exit             the client ends: failed (commands that failed)

Passwords, PINs, session keys and CCU keys never appear: they are replaced by
"[redacted]".

Exit status: 0 when every command succeeded, 1 when one failed, 2 for bad
options or configuration.
)HELP";
}

}  // namespace bloomlet::cli
